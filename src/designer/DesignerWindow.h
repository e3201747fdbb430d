#pragma once

#include "shell/DesignerLink.h"

#include <QDialog>

class CaptionBar;

// The frame the three designer windows share: a borderless modal window with a caption strip
// (drag, minimise, close). Each designer adds its own preview and controls.
class DesignerWindow : public QDialog, public DesignerLink {
    Q_OBJECT
public:
    DesignerWindow(const QString& objectName, const QString& caption, QSize clientSize, QWidget* parent = nullptr);

    void showDesignerModal() override;
    CaptionBar* captionBar() const { return m_caption; }

private:
    CaptionBar* m_caption;
};
