/*
 * Starts a POV-Ray render of the dress uniform and writes its scene file. The render request's
 * writeScene callback runs WriteDressScene, which gathers the member, the shared uniform values,
 * the saber settings, the rank plaque's current turns and place from the preview, and the ribbon
 * text of the last BuildRibbonRack.
 */
#include "dress/FormDress.h"

#include "designer/RenderPipeline.h"
#include "dress/DressSceneWriter.h"
#include "platform/PlatformError.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

void TFormDress::Button_RaytraceClick(QObject* sender) {
    // Started from the main window without the designer: the ribbons and the plaque follow the
    // member as the main window holds it now.
    if (Form1 && sender == Form1->Button_Dress) {
        // A ribbon rack error shows its message and stops here, so no render is started.
        try {
            BuildRibbonRack();
        } catch (const PlatformError& error) {
            ShowMessage(error.message());
            return;
        }
    }
    RenderRequest request = MakeRenderRequest();
    request.writeScene = [this] { WriteDressScene(); };
    RunRender(request);
}

void TFormDress::WriteDressScene() {
    DressSceneValues values;
    values.member = DressMemberFromMainWindow();
    ReadUniformSceneValues(values, *this, *this);
    values.saber = CheckBox_Saber->isChecked();
    // currentIndex is -1 when nothing is selected; that is written as style 0.
    values.saberStyle = std::max(ComboBox_Saber->currentIndex(), 0);
    values.leftHanded = Radio_left->isChecked();
    // The plaque is written with the turns and place it has in the preview at this moment.
    values.plaquePitch = GLFreeForm_Rank->pitchAngle();
    values.plaqueTurn = GLFreeForm_Rank->turnAngle();
    values.plaqueRoll = GLFreeForm_Rank->rollAngle();
    const QVector3D plaque = GLFreeForm_Rank->position();
    values.plaqueX = plaque.x();
    values.plaqueY = plaque.y();
    values.plaqueZ = plaque.z();
    values.ribbonSceneText = RibbonSceneText;
    WriteDressSceneFile(Form1->ProgramDir, Form1->ProgramVersion, values);
}
