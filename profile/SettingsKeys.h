// Sections and keys of Velmora.ini. The file is a public format kept by players for years:
// these names are spelled here once and never renamed.
#pragma once

namespace velmora::ini {

inline constexpr const char* FileBaseName = "Velmora.ini";

inline constexpr const char* SectionOptions = "Options";
inline constexpr const char* KeyLarge = "Large";
inline constexpr const char* KeyColor = "Color";
inline constexpr const char* KeyFast = "Fast";
inline constexpr const char* KeyLang = "Lang";

// Section "Last": one key per player name, the game number on the table at closing.
inline constexpr const char* SectionLast = "Last";

inline constexpr const char* SectionNames = "Names";
inline constexpr const char* KeyNum = "num";
inline constexpr const char* KeyNamePrefix = "Name";  // Name1, Name2, ...
inline constexpr const char* KeyLastName = "Last";

// Sections named by a game number ("12") or by a player name and a number ("Anna12").
inline constexpr const char* KeyMax = "max";
inline constexpr const char* KeyMin = "min";
inline constexpr const char* KeyAuthor = "author";

// Section "Window": the main window as the player left it, beside the standard layout. Width
// and Height of its normal size (without the window manager's frame), State 0 normal, 1
// maximised, 2 full screen. A file without it starts at the standard size.
inline constexpr const char* SectionWindow = "Window";
inline constexpr const char* KeyWidth = "Width";
inline constexpr const char* KeyHeight = "Height";
inline constexpr const char* KeyState = "State";

inline constexpr int DefaultMax = 0;
inline constexpr int DefaultMin = 1000;

}  // namespace velmora::ini
