/*
 * Works out whether a piece's button would open its designer, without opening it. The main
 * window's three designer links are swapped for a local recorder and OpenDesignerOnClick is forced
 * on. The click handler then runs with its message boxes collected, and both settings are put
 * back.
 */
#include "app/DesignerButtonCheck.h"

#include "platform/UserMessages.h"
#include "shell/DesignerLink.h"
#include "shell/Form1.h"

#include <QPushButton>
#include <QStringList>
#include <array>

namespace {

class PressedButton : public DesignerLink {
public:
    void showDesignerModal() override { pressed = true; }
    void Button_RaytraceClick(QObject*) override { pressed = true; }
    bool pressed = false;
};

} // namespace

QString DesignerButtonRefusal(TForm1& form, QPushButton* TForm1::*button, void (TForm1::*press)(),
                              const char* noun) {
    // A disabled button refuses with the position-and-rank message before its click handler is
    // ever run.
    if (!(form.*button)->isEnabled())
        return QStringLiteral("Error: You must enter position and rank before a %1 can be created.")
            .arg(QLatin1String(noun));
    PressedButton stand;
    const std::array<DesignerLink*, 3> designers = form.designers();
    form.setDesigners(&stand, &stand, &stand);
    // The flag is saved and forced true so the press goes as far as opening a designer; the saved
    // value is restored right after.
    const bool openOnClick = form.OpenDesignerOnClick;
    form.OpenDesignerOnClick = true;
    QStringList messages;
    {
        ScopedUserMessages collect([&messages](const QString& text) { messages << text; });
        (form.*press)();
    }
    form.OpenDesignerOnClick = openOnClick;
    form.setDesigners(designers[0], designers[1], designers[2]);
    // Reaching showDesignerModal or Button_RaytraceClick means every check passed. Otherwise the
    // collected messages, one a line, are the refusal, with a plain text when the button said
    // nothing.
    if (stand.pressed)
        return {};
    return messages.isEmpty() ? QStringLiteral("the button refused") : messages.join(u'\n');
}
