/*
 * Arranges widgets owned by the navigation and render-option objects into three columns on the
 * window, with the designer's own groups placed in the right column in the order given.
 */
#include "designer/UniformLayout.h"

#include "designer/DesignerNavigation.h"
#include "designer/DesignerRenderOptions.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void LayOutUniformDesigner(QWidget* window, const DesignerNavigation& navigation,
                           const DesignerRenderOptions& options, std::initializer_list<QWidget*> ownGroups) {
    auto* middle = new QVBoxLayout;
    middle->setSpacing(6);
    // The camera gets stretch 3 and the light row stretch 2, so extra height in the middle column
    // is split 3:2. Light and colours split the row's width 3:2 in the same way.
    middle->addWidget(navigation.GroupBox_Camera, 3);
    auto* lightRow = new QHBoxLayout;
    lightRow->setSpacing(6);
    lightRow->addWidget(navigation.GroupBox_Light, 3);
    lightRow->addWidget(navigation.GroupBox_Colours, 2);
    middle->addLayout(lightRow, 2);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(options.GroupBox_POV);
    for (QWidget* group : ownGroups)
        right->addWidget(group);
    right->addWidget(options.GroupBox_Profiles);
    // Equal stretches above and below the help keep it centred between the profile group and the
    // buttons, which stay at the bottom.
    right->addStretch(1);
    right->addWidget(navigation.NavigationHelp);
    right->addStretch(1);
    right->addWidget(options.Button_Raytrace);
    right->addWidget(options.Button_Close);

    // Passing window installs this layout on it, and Qt reparents the added widgets to window.
    // Only the middle column has a stretch, so it takes all extra width while the preview keeps
    // its top-aligned size.
    auto* columns = new QHBoxLayout(window);
    columns->setContentsMargins(8, 30, 8, 8);
    columns->setSpacing(8);
    columns->addWidget(navigation.GroupBox_Preview, 0, Qt::AlignTop);
    columns->addLayout(middle, 1);
    columns->addLayout(right, 0);
}
