/*
 * Tests how designer profiles are named, saved and loaded, through ProfileField getter and setter
 * pairs bound to the fields of a small State. Messages catches what would be shown to the user or
 * asked of them, and gives the answer to each question. Saving writes the [System] header and the
 * fields, and keeps the sections and keys a file already had. Loading rejects a file from another
 * program or of another kind, asks before taking another version, uses the defaults for missing or
 * unreadable values, and stops at a colour it cannot read.
 */
#include "designer/DesignerProfile.h"
#include "platform/UserMessages.h"

#include "support/TestSupport.h"
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A small designer state: one colour, one integer, one flag, one list.
struct State {
    // These starting values differ from the field defaults (the colour default is 32, 0, 0), so a
    // test can tell a value the load left alone from one it reset to the default.
    QColor colour = Qt::black;
    int width = 640;
    bool aa = true;
    // The cloth field is bound to this combo's current index; its five items give valid indices 0
    // to 4.
    QComboBox cloth;
    State() { cloth.addItems({"automatic", "high", "medium", "low", "lowest"}); }

    // Every getter and setter captures this, so the fields must not outlive the State. Their order
    // (colour, resolution, cloth, flag) is the order the save and load tests rely on.
    std::vector<ProfileField> fields() {
        return {
            ProfileField::colour(
                "Colours", "background", QColor(32, 0, 0), [this] { return colour; },
                [this](const QColor& c) { colour = c; }),
            ProfileField::integer(
                "POV-Ray", "resolution", 640, [this] { return width; }, [this](int v) { width = v; }),
            ProfileField::itemIndex("POV-Ray", "cloth", 0, &cloth),
            ProfileField::flag(
                "POV-Ray", "anti-aliasing", true, [this] { return aa; }, [this](bool v) { aa = v; }),
        };
    }
};

struct Messages {
    QStringList shown;
    QStringList asked;
    bool answer = false;
    // The handlers are in place while the Messages object lives. Shown messages are collected, and
    // each question is recorded and answered with answer.
    ScopedUserMessages scope{[this](const QString& text) { shown << text; },
                             [this](const QString& text) {
                                 asked << text;
                                 return answer;
                             }};
};

} // namespace

TEST(ProfileKinds, TitlesFiltersAndMessages) {
    const struct {
        const ProfileKind* kind;
        const char* save;
        const char* filter;
        const char* caption;
        const char* rejection;
    } cases[] = {
        {&DutyProfileKind, "Save KAV duty uniform settings", "KAV duty uniform settings (*.kdu)",
         "Duty uniform profile",
         "The file you attempted to open is not a KAV2 duty uniform profile. Process aborted."},
        {&DressProfileKind, "Save KAV dress uniform settings", "KAV dress uniform settings (*.kdr)",
         "Dress uniform profile",
         "The file you attempted to open is not a KAV2 dress uniform profile. Process aborted."},
        {&HelmetProfileKind, "Save KAV helmet settings", "KAV helmet settings (*.khs)", "Helmet profile",
         "The file you attempted to open is not a KAV2 helmet profile. Process aborted."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileSaveTitle(*c.kind), QString::fromLatin1(c.save));
        EXPECT_EQ(ProfileFilter(*c.kind), QString::fromLatin1(c.filter));
        EXPECT_EQ(ProfileGroupCaption(*c.kind), QString::fromLatin1(c.caption));
        EXPECT_EQ(ProfileWrongKindMessage(*c.kind), QString::fromLatin1(c.rejection));
    }
    EXPECT_EQ(ProfileLoadTitle(DutyProfileKind), QStringLiteral("Load KAV duty uniform settings"));
    EXPECT_EQ(ProfileDefaultFileName(HelmetProfileKind), QStringLiteral("untitled.khs"));
}

// The existing file's [POV-Ray] section is kept in place: resolution=1 is overwritten with 640,
// unknown=kept survives, and cloth and anti-aliasing follow. Then come [System] and [Colours],
// every line ending in CRLF. Red 32 appears as 20 in the last byte of $00000020.
TEST(ProfileFiles, SavedHeaderFirstThenTheFieldsInOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.kdu");
    WriteAll(path, "[POV-Ray]\nresolution=1\nunknown=kept\n");
    State state;
    state.colour = QColor(32, 0, 0);
    state.cloth.setCurrentIndex(3);
    SaveProfile(path, DutyProfileKind, "2b3", state.fields());
    EXPECT_EQ(ReadAll(path),
              QStringLiteral("[POV-Ray]\r\nresolution=640\r\nunknown=kept\r\ncloth=3\r\nanti-aliasing=1\r\n"
                             "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n"
                             "[Colours]\r\nbackground=$00000020\r\n"));
    // With no earlier file, the [System] header comes first and then the fields in order.
    QTemporaryDir fresh;
    SaveProfile(fresh.filePath("q.kdu"), DutyProfileKind, "2b3", state.fields());
    EXPECT_TRUE(ReadAll(fresh.filePath("q.kdu"))
                    .startsWith(QStringLiteral(
                        "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n[Colours]\r\n")));
}

TEST(ProfileFiles, WrongProgramOrKindIsRejectedWithoutChanges) {
    QTemporaryDir dir;
    // The files give, in turn, another kind, type main, the program name in lower case, and no
    // [System] section. Each must be refused with one message and leave width at 640.
    const char* files[] = {
        "[System]\nname=KAV2\nversion=2b3\ntype=helmet\n[POV-Ray]\nresolution=800\n",
        "[System]\nname=KAV2\nversion=2b3\ntype=main\n[POV-Ray]\nresolution=800\n",
        "[System]\nname=kav2\nversion=2b3\ntype=duty\n[POV-Ray]\nresolution=800\n",
        "[POV-Ray]\nresolution=800\n",
    };
    for (const char* content : files) {
        Messages messages;
        State state;
        WriteAll(dir.filePath("p.kdu"), content);
        EXPECT_EQ(LoadProfile(dir.filePath("p.kdu"), DutyProfileKind, "2b3", state.fields()),
                  ProfileLoadResult::WrongKind);
        EXPECT_EQ(messages.shown, QStringList{ProfileWrongKindMessage(DutyProfileKind)});
        EXPECT_EQ(state.width, 640) << content;
    }
}

// The lower-case section names still load, while version 2b2 against 2b3 asks once. The answer
// alone decides between Loaded with width 800 and Declined with width 640.
TEST(ProfileFiles, AnotherVersionLoadsOnlyWhenTheUserAgrees) {
    QTemporaryDir dir;
    WriteAll(dir.filePath("p.kdu"),
             "[system]\nname=KAV2\nversion=2b2\ntype=duty\n[pov-ray]\nresolution=800\n");
    for (bool answer : {false, true}) {
        Messages messages;
        messages.answer = answer;
        State state;
        EXPECT_EQ(LoadProfile(dir.filePath("p.kdu"), DutyProfileKind, "2b3", state.fields()),
                  answer ? ProfileLoadResult::Loaded : ProfileLoadResult::Declined);
        EXPECT_EQ(messages.asked, QStringList{QString::fromLatin1(ProfileOtherVersionQuestion)});
        EXPECT_EQ(state.width, answer ? 800 : 640);
    }
}

// The missing colour gives the default 32, 0, 0 rather than keeping white, and resolution=wide
// gives 640 rather than keeping 1280. cloth=7 lies outside 0 to 4, so nothing is selected; none of
// these shows a message.
TEST(ProfileFiles, MissingOrBadValuesTakeTheDefaults) {
    QTemporaryDir dir;
    WriteAll(dir.filePath("p.kdu"), "[System]\nname=KAV2\nversion=2b3\ntype=duty\n"
                                    "[POV-Ray]\nresolution=wide\ncloth=7\nanti-aliasing=0\n");
    Messages messages;
    State state;
    state.colour = Qt::white;
    state.width = 1280;
    EXPECT_EQ(LoadProfile(dir.filePath("p.kdu"), DutyProfileKind, "2b3", state.fields()),
              ProfileLoadResult::Loaded);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(state.colour, QColor(32, 0, 0)); // missing key: the default
    EXPECT_EQ(state.width, 640);               // not a number: the default
    EXPECT_EQ(state.cloth.currentIndex(), -1); // outside the items: no selection
    EXPECT_FALSE(state.aa);
}

TEST(ProfileFiles, AnUnreadableColourEndsTheLoadAtThatKey) {
    QTemporaryDir dir;
    WriteAll(dir.filePath("p.kdu"), "[System]\nname=KAV2\nversion=2b3\ntype=duty\n"
                                    "[POV-Ray]\nresolution=800\n[Colours]\nbackground=clBlu\n");
    Messages messages;
    State state;
    std::vector<ProfileField> fields = state.fields();
    // The rotation moves resolution ahead of the colour, so 800 is set before the unreadable
    // colour stops the load, and anti-aliasing, which comes after it, stays true.
    std::rotate(fields.begin(), fields.begin() + 1, fields.begin() + 2); // resolution before the colour
    EXPECT_EQ(LoadProfile(dir.filePath("p.kdu"), DutyProfileKind, "2b3", fields),
              ProfileLoadResult::BadValue);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("clBlu")));
    EXPECT_EQ(state.width, 800);                // set before the bad key
    EXPECT_EQ(state.colour, QColor(Qt::black)); // unchanged
    EXPECT_TRUE(state.aa);                      // never reached
}
