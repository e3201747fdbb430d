/*
 * Builds the scene objects that a designer's preview navigation moves and lights with, and points
 * the DesignerNavigation's members at them: the look-at dummy cube, the environment lights, the
 * main camera with its child level cube, and the light camera with its child light. The uniform
 * designers get their track-bar constants and a rig value from UniformNavigationConstants and
 * UniformNavigationRig, and BuildNavigationRig turns that rig into objects.
 * AddSpecularAfterTexturing changes only a light-model setting of whichever GL context is current.
 */
#include "designer/NavigationRig.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>

#include <array>

namespace {
// The six environment lights around the uniformed figure.
const std::array<EnvironmentLightPlacement, 6> UniformEnvironmentLights = {{
    {"GLLightSource1", {-2600, 2271.51f, 873.55f}},
    {"GLLightSource2", {-2600, -391.369f, 873.55f}},
    {"GLLightSource3", {-1000, -2856.398f, 874.013f}},
    {"GLLightSource4", {2600, -2856.398f, 874.13f}},
    {"GLLightSource5", {2600, -214.673f, 873.55f}},
    {"GLLightSource6", {2600, 2271.51f, 873.55f}},
}};
} // namespace

void BuildNavigationTarget(DesignerNavigation& navigation, const QVector3D& position) {
    auto* target =
        navigation.GLScene.objects().addNewChild<scene3d::DummyCube>(QStringLiteral("GLDummyCube_Target"));
    target->setCubeSize(1);
    target->setPosition(position);
    navigation.GLDummyCube_Target = target;
}

void BuildNavigationRig(DesignerNavigation& navigation, const NavigationRig& rig) {
    scene3d::SceneObject& root = navigation.GLScene.objects();

    // EnvironmentLights receives the lights in the rig's order; an empty list adds no light.
    for (const EnvironmentLightPlacement& placement : rig.environmentLights) {
        // name must be a non-null Latin-1 C string.
        auto* light = root.addNewChild<scene3d::LightSource>(QLatin1String(placement.name));
        light->setPosition(placement.position);
        light->setConstAttenuation(1);
        // One colour serves as both diffuse and specular until the colour edit replaces it.
        light->setDiffuse(rig.environmentLightColour);
        light->setSpecular(rig.environmentLightColour);
        navigation.EnvironmentLights.push_back(light);
    }

    scene3d::Camera* camera = root.addNewChild<scene3d::Camera>(QStringLiteral("GLCamera_Main"));
    camera->setDepthOfView(4000);
    camera->setFocalLength(115.470054626465f);
    camera->setPosition(rig.cameraPosition);
    camera->setDirection(rig.cameraDirection);
    camera->setUp(rig.cameraUp);
    navigation.GLCamera_Main = camera;
    // Being a child of the camera, the level cube moves with it, and its position is read in the
    // camera's frame.
    scene3d::DummyCube* level = camera->addNewChild<scene3d::DummyCube>(QStringLiteral("GLDummyCube_Cam"));
    level->setPosition(rig.levelCubePosition);
    level->setDirection(QVector3D(1, 0, 0));
    level->setUp(QVector3D(0, 0, 1));
    navigation.GLDummyCube_Cam = level;

    scene3d::Camera* lightCamera = root.addNewChild<scene3d::Camera>(QStringLiteral("GLCamera_Light"));
    lightCamera->setDepthOfView(4000);
    lightCamera->setFocalLength(100);
    lightCamera->setTargetObject(rig.lightTarget);
    lightCamera->setPosition(rig.lightPosition);
    lightCamera->setDirection(QVector3D(0, 1, 0));
    lightCamera->setUp(QVector3D(0, 0, 1));
    navigation.GLCamera_Light = lightCamera;
    // The main light is a child of the light camera, so moving GLCamera_Light moves the light too.
    scene3d::LightSource* light =
        lightCamera->addNewChild<scene3d::LightSource>(QStringLiteral("GLLightSource"));
    light->setConstAttenuation(1);
    light->setSpecular(QVector4D(1, 1, 1, 1));
    navigation.GLLightSource = light;
}

NavigationConstants UniformNavigationConstants() {
    NavigationConstants c;
    c.previewSize = QSize(400, 533);
    c.trackBarMinimum = -20000;
    c.trackBarMaximum = 20000;
    c.trackBarPageStep = 100;
    c.unit = 0.1;
    // With unit 0.1 these positions give exactly the rig's coordinates: -2608, -13311 and 2090
    // become (-260.8, -1331.1, 209), and lightDefault becomes rig.lightPosition. The ±20000 range
    // reaches ±2000 in scene units.
    c.cameraDefault = {-2608, -13311, 2090};
    c.targetDefault = {0, -128, 28};
    c.lightDefault = {15185, -6474, 17501};
    c.initialCaptions = {"X: -260.8", "Y: -1331.1", "Z: 209.0",  "X: 0",     "Y: -12.8",
                         "Z: 2.8",    "X: 1518.5",  "Y: -647.4", "Z: 1750.1"};
    c.keyStep = 4;
    c.lightColourEdits = true;
    return c;
}

NavigationRig UniformNavigationRig(scene3d::SceneObject* lightTarget) {
    NavigationRig rig;
    // The coordinates equal cameraDefault × unit, so TrackBarPositions reads the camera back as
    // cameraDefault.
    rig.cameraPosition = QVector3D(-260.8f, -1331.1f, 209);
    rig.cameraDirection = QVector3D(0.1918f, 0.9696f, -0.1517f);
    rig.cameraUp = QVector3D(0.0296f, 0.1488f, 0.9884f);
    rig.levelCubePosition = QVector3D(-27.372f, 60.742f, -20.944f);
    rig.lightPosition = QVector3D(1518.5f, -647.4f, 1750.1f);
    rig.lightTarget = lightTarget;
    rig.environmentLights.assign(UniformEnvironmentLights.begin(), UniformEnvironmentLights.end());
    // The environment-light edit's designed colour ("$006C7680": red 128, green 118, blue 108),
    // which the scene file takes too: the preview shines as the render from the start.
    rig.environmentLightColour = QVector4D(0x80, 0x76, 0x6C, 0xFF) / 255.0f;
    return rig;
}

void AddSpecularAfterTexturing() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    // The light model changes only when the context supplies the OpenGL 2.1 functions; otherwise
    // nothing happens.
    if (auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context))
        gl->glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
}
