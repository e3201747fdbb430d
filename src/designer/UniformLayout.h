#pragma once

#include <initializer_list>

class DesignerNavigation;
class DesignerRenderOptions;
class QWidget;

// The window layout both uniform designers share: the preview on the left; the camera group above
// the light and colour groups in the middle; on the right the POV-Ray options, the designer's own
// groups, the profile group, the navigation help, "Raytrace" and "Close". The designer fits its
// window to the layout afterwards.
void LayOutUniformDesigner(QWidget* window, const DesignerNavigation& navigation,
                           const DesignerRenderOptions& options, std::initializer_list<QWidget*> ownGroups);
