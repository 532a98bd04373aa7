// The pictures of the speed buttons, drawn for the project at start-up.
#pragma once

#include <QIcon>

namespace velmora {

enum class TGlyph { Restart, Previous, Next, Save, Open, Score, Settings, Help, Exit };

QIcon MakeGlyph(TGlyph glyph);

}  // namespace velmora
