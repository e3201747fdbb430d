#pragma once

#include <QString>
#include <QWidget>

class DesignerLink;
class QLineEdit;

// The main window.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void FormCreate();

    // Wiring done at start-up by the program entry.
    void setDesigners(DesignerLink* dress, DesignerLink* duty, DesignerLink* helmet);
    void setCallsignEdit(QLineEdit* edit) { m_callsignEdit = edit; }

    QString ProgramVersion;
    QString ProgramDir;
    QString PovRayPath;
    QString MemberName;
    int PositionIndex = -1;
    int RankIndex = -1;
    bool ShipChosen = false;
    bool WingChosen = false;
    bool SquadChosen = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DesignerLink* m_dress = nullptr;
    DesignerLink* m_duty = nullptr;
    DesignerLink* m_helmet = nullptr;
    QLineEdit* m_callsignEdit = nullptr;
};

extern TForm1* Form1;
