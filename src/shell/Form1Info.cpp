// The "Info" tab: what the program is, who made it, and links to its readme, its author and the
// software it is built on.

#include "shell/Form1.h"

#include "platform/UserMessages.h"
#include "shell/Artwork.h"

#include <QLabel>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Addresses the Info tab opens. The author and the club are this program's own; the others are the
// home pages of the software credited on the tab.
const QString kAuthorEmail = QStringLiteral("morvane@dravenhold.example.org");
// Used twice: as the text of the homepage link label and as the page that Label_homepageClick
// opens, which both that label and the badge picture are linked to.
const QString kAuthorHomepage = QStringLiteral("https://morvane.example.org/kav2/");
// Opened only by Label_WikiClick. The wiki link label shows a fixed caption, never this address.
const QString kClubWikiPage = QStringLiteral("https://wiki.dravenhold.example.org/VK_Operations_Manual");

// The software the program is built on, credited with its home page.
struct Credit {
    const char* name;    // shown in bold
    const char* role;    // what the program uses it for (tool tip)
    const char* address; // the home page, shown without its scheme
};
// Each credit is constexpr, so the click handlers below read its address directly. The same
// address gives the full text of the tool tip and, through ShownAddress, the shorter link text.
constexpr Credit kRayTracer{"Persistence of Vision Raytracer", "renders the photo of each piece",
                            "https://www.povray.org/"};
constexpr Credit kToolkit{"Qt", "windows, controls, pictures, OpenGL view, network and XML",
                          "https://www.qt.io/"};
constexpr Credit kMeshReader{"lib3ds", "reads the 3DS meshes of the uniforms and the helmet",
                             "https://code.google.com/archive/p/lib3ds/"};
constexpr Credit kGifWriter{"giflib", "writes the GIF masks and the nametag picture",
                            "https://giflib.sourceforge.net/"};

QString ShownAddress(const char* address) {
    QString shown = QString::fromLatin1(address);
    // The pattern is anchored with ^, so a scheme appearing later in the text is left alone.
    shown.remove(QRegularExpression(QStringLiteral("^https?://")));
    if (shown.endsWith(u'/'))
        shown.chop(1);
    return shown;
}

// The style only makes a label look clickable; the click itself comes from the event filter that
// the link helper installs.
const QString kLinkStyle = QStringLiteral("color: #1a4fa0; text-decoration: underline;");
const QString kTextStyle = QStringLiteral("color: #1c2536;");

} // namespace

// Builds every Info control as a child of Group_Info with three local helpers. label creates and
// sizes a text label and stores it in the member it is given. link makes an existing label
// clickable. picture creates an image label sized to its pixmap. link takes its label pointer by
// value, so it must be called after the label or picture call that fills that member.
void TForm1::buildInfoPanel() {
    // member is taken by reference so that the new label lands in the form's field. adjustSize
    // runs after the style sheet because the style can change font size and weight, and with them
    // the label's size.
    auto label = [this](QLabel*& member, const char* name, const QString& text, int x, int y,
                        const QString& style = kTextStyle) {
        member = new QLabel(text, Group_Info);
        member->setObjectName(QString::fromLatin1(name));
        member->move(x, y);
        member->setStyleSheet(style);
        member->adjustSize();
    };
    // Installs the form as the label's event filter and records the label together with its
    // member-function handler in m_linkHandlers. The cursor change only signals that the label is
    // clickable.
    auto link = [this](QLabel* member, void (TForm1::*handler)()) {
        member->setCursor(Qt::PointingHandCursor);
        member->installEventFilter(this);
        m_linkHandlers.emplace_back(member, handler);
    };
    // The geometry takes the pixmap's own width and height, so the picture is shown unscaled and
    // uncropped.
    auto picture = [this](QLabel*& member, const char* name, const QPixmap& pixmap, int x, int y) {
        member = new QLabel(Group_Info);
        member->setObjectName(QString::fromLatin1(name));
        member->setPixmap(pixmap);
        member->setGeometry(x, y, pixmap.width(), pixmap.height());
    };

    // This label's own style sheet replaces the default kTextStyle.
    label(LMDStaticText_welcome, "LMDStaticText_welcome", QStringLiteral("Welcome to Kavrasto 2."), 18, 12,
          QStringLiteral("color: #11264a; font-size: 20px; font-weight: bold; text-decoration: underline;"));
    label(Label_Intro, "Label_Intro",
          QStringLiteral("KAV is a tool to create Dravenhold Varn Corps uniforms."), 18, 50);
    label(Label_Created, "Label_Created", QStringLiteral("Created by"), 18, 74);
    label(Label_Morvane, "Label_Morvane", QStringLiteral("Morvane, officer of the Dravenhold Varn Corps"), 86,
          74, QStringLiteral("color: #1c2536; font-weight: bold;"));
    label(Label_Version2, "Label_Version2", QStringLiteral("Version: 2b3"), 18, 100);
    label(Label_Date, "Label_Date", QStringLiteral("Date:      August 2007"), 18, 118);
    // Shown while the uniform designers wait for a position and a rank.
    label(Label_FirstSteps, "Label_FirstSteps",
          QStringLiteral("To begin, choose a position and a rank on the \"Position and Rank\" tab, or open "
                         "or import a member."),
          176, 98, QStringLiteral("color: #6a2a10; font-style: italic;"));
    // Word wrap plus a fixed width makes adjustSize grow the hint in height rather than width, so
    // the sentence wraps within 218 pixels.
    Label_FirstSteps->setWordWrap(true);
    Label_FirstSteps->setFixedWidth(218);
    Label_FirstSteps->adjustSize();

    label(Label_questions, "Label_questions",
          QStringLiteral(
              "For questions or problems concerning this program please read or contact the author at"),
          18, 146);
    // Same wrapping over 400 pixels, so the sentence breaks into lines above the link row at y
    // 182.
    Label_questions->setWordWrap(true);
    Label_questions->setFixedWidth(400);
    Label_questions->adjustSize();
    label(Label_readme, "Label_readme", QStringLiteral("KAV2_readme.htm"), 18, 182, kLinkStyle);
    label(Label_EMail, "Label_EMail", kAuthorEmail, 150, 182, kLinkStyle);
    // Linked only after both labels exist. The e-mail label shows the bare address, and its
    // handler prefixes it with mailto: when opening.
    link(Label_readme, &TForm1::Label_readmeClick);
    link(Label_EMail, &TForm1::Label_EMailClick);

    label(Label_Info, "Label_Info",
          QStringLiteral("For information about the DV VK uniform system visit the"), 18, 208);
    // Placed 4 pixels past the right edge of the sentence label, which adjustSize has already
    // sized, so sentence and link read as one line in any font.
    label(Label_Wiki, "Label_Wiki", QStringLiteral("DV Wiki"), Label_Info->x() + Label_Info->width() + 4, 208,
          kLinkStyle);
    link(Label_Wiki, &TForm1::Label_WikiClick);
    label(Label_newversion, "Label_newversion", QStringLiteral("To get the newest version of KAV, visit"), 18,
          228);
    // Placed the same way, 4 pixels after the sentence label before it.
    label(Label_homepage, "Label_homepage", kAuthorHomepage,
          Label_newversion->x() + Label_newversion->width() + 4, 228, kLinkStyle);
    link(Label_homepage, &TForm1::Label_homepageClick);

    picture(Image_Morvane, "Image_Morvane", artwork::StudioBadge(64), 436, 14);
    // The badge opens the same page as the homepage label.
    link(Image_Morvane, &TForm1::Label_homepageClick);
    label(LMDStaticText_Morvane, "LMDStaticText_Morvane", QStringLiteral("Morvane Software"), 420, 84,
          QStringLiteral("color: #11264a; font-weight: bold;"));
    // This geometry overrides the position and size that label set: a fixed 140-pixel box from x
    // 398, wide enough for the centred alignment below to take effect.
    LMDStaticText_Morvane->setGeometry(398, 84, 140, 18);
    LMDStaticText_Morvane->setAlignment(Qt::AlignHCenter);

    // Credits: the software the program is built with.
    auto* rule = new QFrame(Group_Info);
    rule->setObjectName(QStringLiteral("Bevel_Credits"));
    rule->setGeometry(14, 252, 517, 2);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // Four credits in two columns: the badge, the name and, beneath it, the home page's address.
    auto credit = [&](const Credit& c, QLabel*& image, const char* imageName, const QPixmap& badge,
                      QLabel*& name, const char* nameName, QLabel*& site, const char* siteName, int x, int y,
                      void (TForm1::*open)()) {
        // Each credit puts the badge at (x, y), the name 46 pixels to its right and 2 down, and
        // the shown address 18 pixels below the name. Badge, name and address share one tool tip
        // made of the role, a dash and the full address, but only the badge and the address open
        // the page.
        picture(image, imageName, badge, x, y);
        label(name, nameName, QString::fromLatin1(c.name), x + 46, y + 2,
              QStringLiteral("color: #11264a; font-weight: bold;"));
        label(site, siteName, ShownAddress(c.address), x + 46, y + 20, kLinkStyle);
        for (QLabel* part : {image, name, site})
            part->setToolTip(QString::fromLatin1(c.role) + QStringLiteral(" \u2014 ") +
                             QString::fromLatin1(c.address));
        link(image, open);
        link(site, open);
    };
    // Left column at x 18 and right column at x 304; the two rows are at y 261 and y 303, 42
    // pixels apart.
    credit(kRayTracer, Image_POVlogo, "Image_POVlogo", artwork::RayTracerBadge(38), LMDStaticText_POV,
           "LMDStaticText_POV", Label_POVSite, "Label_POVSite", 18, 261, &TForm1::Image_POVlogoClick);
    credit(kToolkit, Image_Qt, "Image_Qt", artwork::ToolkitBadge(38), Label_Qt, "Label_Qt", Label_QtSite,
           "Label_QtSite", 304, 261, &TForm1::Image_QtClick);
    credit(kMeshReader, Image_lib3ds, "Image_lib3ds", artwork::GraphicsBadge(38), Label_lib3ds,
           "Label_lib3ds", Label_lib3dsSite, "Label_lib3dsSite", 18, 303, &TForm1::Image_lib3dsClick);
    credit(kGifWriter, Image_giflib, "Image_giflib", artwork::PictureBadge(38), Label_giflib, "Label_giflib",
           Label_giflibSite, "Label_giflibSite", 304, 303, &TForm1::Image_giflibClick);
}

// Opens the readme as a local-file URL under ProgramDir; nothing here checks that the file is
// there.
void TForm1::Label_readmeClick() {
    OpenDocument(QUrl::fromLocalFile(ProgramDir + QStringLiteral("KAV2_readme.htm")));
}
void TForm1::Label_EMailClick() {
    OpenDocument(QUrl(QStringLiteral("mailto:") + kAuthorEmail));
}
void TForm1::Label_WikiClick() {
    OpenDocument(QUrl(kClubWikiPage));
}
void TForm1::Label_homepageClick() {
    OpenDocument(QUrl(kAuthorHomepage));
}
void TForm1::Image_POVlogoClick() {
    // Each credit handler opens the full address from its Credit, including the scheme that
    // ShownAddress strips for display.
    OpenDocument(QUrl(QString::fromLatin1(kRayTracer.address)));
}
void TForm1::Image_QtClick() {
    OpenDocument(QUrl(QString::fromLatin1(kToolkit.address)));
}
void TForm1::Image_lib3dsClick() {
    OpenDocument(QUrl(QString::fromLatin1(kMeshReader.address)));
}
void TForm1::Image_giflibClick() {
    OpenDocument(QUrl(QString::fromLatin1(kGifWriter.address)));
}
