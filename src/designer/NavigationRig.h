#pragma once

#include "designer/DesignerNavigation.h"

#include <QVector3D>
#include <QVector4D>

#include <vector>

// The objects of a designer's scene that its navigation moves or lights with: the view camera
// with its level-up cube, the camera that carries the main light, and the environment lights
// around the model (the uniforms have six, the helmet none).
struct EnvironmentLightPlacement {
    const char* name; // "GLLightSource1"
    QVector3D position;
};

struct NavigationRig {
    QVector3D cameraPosition; // GLCamera_Main, as the initial captions show it
    QVector3D cameraDirection;
    QVector3D cameraUp;
    QVector3D levelCubePosition;                 // GLDummyCube_Cam, in the camera's own frame
    QVector3D lightPosition;                     // GLCamera_Light
    scene3d::SceneObject* lightTarget = nullptr; // what the light camera points at
    std::vector<EnvironmentLightPlacement> environmentLights;
    QVector4D environmentLightColour; // their diffuse and specular colour until the colour edit changes
};

// Adds GLDummyCube_Target, the scratch object of the look-at point, to the navigation's scene root.
void BuildNavigationTarget(DesignerNavigation& navigation, const QVector3D& position);

// Adds to the navigation's scene root, in this order: the environment lights (also listed in
// EnvironmentLights), GLCamera_Main with its child GLDummyCube_Cam, and GLCamera_Light with its
// child GLLightSource; and points the navigation's members at them.
void BuildNavigationRig(DesignerNavigation& navigation, const NavigationRig& rig);

// Both uniforms dress the same figure in the same place, so their previews share the navigation's
// constants and the rig; the main light points at the given uniform.
NavigationConstants UniformNavigationConstants();
NavigationRig UniformNavigationRig(scene3d::SceneObject* lightTarget);

// In the current GL context, if any: the light model adds the specular colour after texturing, so
// that highlights stay bright on textured surfaces. The dress and helmet designers run it before
// each preview frame.
void AddSpecularAfterTexturing();
