// A main window with its dialogs, as the program starts them: the name dialog confirmed
// first, then the window, then the game choice and settings dialogs.
#pragma once

#include <QAction>

#include "shell/NameU.h"
#include "shell/OptionsU.h"
#include "shell/VelmoraU.Dialogs.h"
#include "support/FormFixture.h"
#include "view/RadioGroup.h"

namespace velmora::test {

struct TProgram : TFormFixture {
    // The name dialog confirms the last name of the file, "Anna" when it holds none.
    TFormVelmora& Run(const QByteArray& ini = {}) {
        if (!ini.isEmpty()) WriteIni(ini);
        NameForm = new TNameForm();
        NameForm->BitBtn1Click();
        TFormVelmora& f = Start(PlayerName.isEmpty() ? QStringLiteral("Anna") : PlayerName);
        CreateDialogs(&f);
        return f;
    }
    ~TProgram() {
        FormVelmora = nullptr;
        DestroyDialogs();
    }

    // Opens the settings through the menu, picks the entries given (-1 leaves a group) and
    // presses OK or Cancel.
    void Settings(int size, int colours, int speed, int language, bool ok = true) {
        OnNextModal([=](QWidget*) {
            TRadioGroup* groups[] = {OptionForm->RadioGroupAfmeting, OptionForm->RadioGroupKleuren,
                                     OptionForm->RadioGroupAnnuleren, OptionForm->RadioGroupTaal};
            const int picks[] = {size, colours, speed, language};
            for (int i = 0; i < 4; ++i)
                if (picks[i] >= 0) QTest::mouseClick(groups[i]->Item(picks[i]), Qt::LeftButton);
            QTest::mouseClick(ok ? OptionForm->BitBtn1 : OptionForm->BitBtn2, Qt::LeftButton);
        });
        Form->MenuItemSettings->trigger();
    }
    // Picks a language in the settings dialog (0 Dutch, 1 English) and presses OK.
    void Language(int item) { Settings(-1, -1, -1, item); }
};

}  // namespace velmora::test
