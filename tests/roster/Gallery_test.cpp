// The gallery page and the roster table built by --gallery-only from pictures already in the output
// folder, with members whose names and file names are made to break out of the page and the table.
// The page is opened in a real headless browser.

#include "roster/RosterTable.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Every text a member brings: its file name, its name and its callsign. Each would end an attribute,
// open an element, run a script or split a table row if it were written as it stands.
const QString HostileBase = QStringLiteral("<img src=x onerror=alert(1)> & \"q\" 'a',b");
const QString HostileName = QStringLiteral("Kell \"Ace\", </h2><script>alert(2)</script><b>bold</b>");
const QString HostileCallsign = QStringLiteral("<i>RAVEN</i>&amp;'");
const QString DamagedBase = QStringLiteral("<u>damaged");

// A text inside a single-quoted string of a script element.
QString JsString(const QString& text) {
    QString js;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'' || c == u'<' || c == u'>' || c == u'&')
            js += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            js += c;
    }
    return js;
}

class Gallery : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.addExecutable());
        WriteAll(file("members/" + HostileBase + ".kav"),
                 "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n[Name, Position and Rank]\r\n"
                 "position=5\r\nrank=9\r\nname=" +
                     HostileName.toUtf8() + "\r\ncallsign=" + HostileCallsign.toUtf8() + "\r\n");
        WriteAll(file("members/" + DamagedBase + ".kav"), "not a profile");
        // The pictures made earlier, by this machine or others.
        QDir(work.path()).mkpath(QStringLiteral("out"));
        for (const char* piece : {"duty", "helmet"}) {
            QImage picture(90, 120, QImage::Format_RGB32);
            picture.fill(qRgb(200, 30, 30));
            ASSERT_TRUE(picture.save(file("out/" + HostileBase + "-" + piece + ".png")));
        }
        const ProcessRun run = RunWithoutDisplay(
            program.file("kav2"),
            {"--roster", "members", "--output-dir", "out", "--pieces", "dress,duty,helmet", "--gallery-only"},
            work.path());
        status = run.status;
        err = run.err;
    }
    QString file(const QString& relative) const { return work.filePath(relative); }

    ScratchProgramDir program;
    QTemporaryDir work;
    int status = -1;
    QString err;
};

// The elements and attributes the page is made of; anything else came from a member's text.
const QSet<QString> PageElements{"html", "head",       "meta",    "title", "style",  "body",
                                 "h1",   "h2",         "section", "p",     "figure", "a",
                                 "img",  "figcaption", "div",     "ul",    "li",     "strong"};

} // namespace

TEST_F(Gallery, MemberTextStaysTextInThePageAndTheTable) {
    EXPECT_EQ(status, 2) << err.toStdString(); // the damaged profile
    ASSERT_TRUE(QFile::exists(file("out/index.html")));
    EXPECT_EQ(QImage(file("out/thumbs/" + HostileBase + "-duty.png")).size(), QSize(90, 120));

    // Only the page's own elements, and images with only their own attributes.
    const QString page = ReadAll(file("out/index.html"));
    static const QRegularExpression tag(QStringLiteral(R"(<\s*/?\s*([A-Za-z][A-Za-z0-9]*)([^>]*)>)"));
    int images = 0;
    for (auto it = tag.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_TRUE(PageElements.contains(m.captured(1).toLower())) << m.captured(0).toStdString();
        if (m.captured(1) == QLatin1String("img")) {
            ++images;
            static const QRegularExpression attribute(QStringLiteral(R"(\s([a-z]+)=\"[^\"]*\")"));
            QString rest = m.captured(2);
            rest.remove(attribute);
            EXPECT_TRUE(rest.trimmed().isEmpty()) << m.captured(0).toStdString();
        }
    }
    EXPECT_EQ(images, 2);

    // The table: every text whole in its field, one row per member and piece.
    const QList<QStringList> rows = ParseCsv(ReadAll(file("out/roster.csv")));
    ASSERT_EQ(rows.size(), 1 + 6);
    QSet<QString> members;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 7) << rows[i].join(u'|').toStdString();
        members << rows[i][0];
        if (rows[i][0] == HostileBase) {
            EXPECT_EQ(rows[i][1], HostileName);
            EXPECT_EQ(rows[i][3], rows[i][2] == QLatin1String("dress") ? "failed" : "kept");
            if (rows[i][3] == QLatin1String("kept")) {
                EXPECT_EQ(rows[i][4], HostileBase + "-" + rows[i][2] + ".png");
            }
        }
    }
    EXPECT_EQ(members, (QSet<QString>{HostileBase, DamagedBase}));
}

TEST_F(Gallery, EveryThumbnailAndPictureLoadsInABrowser) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
    // The page itself has no script. A copy of it beside it also shows each linked picture, and a
    // script notes, once the page and all its pictures have loaded, which ones the browser could show.
    QString page = ReadAll(file("out/index.html"));
    ASSERT_TRUE(page.contains(QLatin1String("</body>")));
    QString linked;
    static const QRegularExpression link(QStringLiteral(R"re(<a href="([^"]*)")re"));
    for (auto it = link.globalMatch(page); it.hasNext();)
        linked += QStringLiteral("<img class=\"linked\" src=\"%1\">").arg(it.next().captured(1));
    page.replace(QLatin1String("</body>"), linked + QStringLiteral(R"(<script>
window.addEventListener('load', () => {
  const loaded = selector => [...document.querySelectorAll(selector)]
      .map(i => i.complete && i.naturalWidth > 0 ? 1 : 0).join('');
  const result = document.createElement('pre');
  result.id = 'result';
  result.textContent = 'images ' + loaded('img:not(.linked)') + ' links ' + loaded('img.linked') +
      ' text ' + document.body.innerText.includes(')") +
                                               JsString(HostileName) + QStringLiteral(R"(');
  document.body.appendChild(result);
});
</script></body>)"));
    WriteAll(file("out/check.html"), page.toUtf8());

    QTemporaryDir profile;
    QProcess browser;
    browser.start(chromium,
                  {"--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                   "--no-first-run", "--user-data-dir=" + profile.path(), "--virtual-time-budget=10000",
                   "--dump-dom", QUrl::fromLocalFile(file("out/check.html")).toString()});
    ASSERT_TRUE(browser.waitForFinished(120000));
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    static const QRegularExpression result(QStringLiteral(R"(<pre id="result">([^<]*)</pre>)"));
    const QRegularExpressionMatch m = result.match(dom);
    ASSERT_TRUE(m.hasMatch()) << dom.right(1500).toStdString();
    EXPECT_EQ(m.captured(1), QStringLiteral("images 11 links 11 text true"));
}
