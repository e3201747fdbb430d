// The program run as a process with --render dress: the main window's dress checks apply, and the
// scene follows the member profile although no designer window is ever shown on a screen.

#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

class DressBatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.addExecutable());
        QFile::remove(program.file("data/dress.pov")); // one an earlier render left in the program folder
    }
    // Runs kav2 on a member profile with these sections; returns the exit status and standard error.
    std::pair<int, QString> render(const QByteArray& member) {
        WriteAll(program.file("member.kav"),
                 "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n" + member);
        const ProcessRun run = RunWithoutDisplay(
            program.file("kav2"), {"--member", "member.kav", "--render", "dress", "--scene-only"},
            program.path());
        return {run.status, run.err};
    }
    ScratchProgramDir program;
};

} // namespace

TEST_F(DressBatch, TheMainWindowsDressChecksRefuse) {
    const struct {
        const char* member;
        const char* message;
    } cases[] = {
        {"[Name, Position and Rank]\r\nposition=1\r\nrank=4\r\n",
         "Error: As a pilot you need to specify at least a ship and a wing before a dress uniform can be "
         "created."},
        {"[Name, Position and Rank]\r\nposition=1\r\nrank=4\r\n[Wing and Squadron]\r\nelite=1\r\n",
         "Error: As an elite pilot you need to specify a squadron before a dress uniform can be created."},
        {"[Name, Position and Rank]\r\nposition=4\r\nrank=9\r\n",
         "Error: As a COM you need to specify a ship before a dress uniform can be created."},
        // The main window keeps "Dress Uniform" disabled until a rank is chosen.
        {"[Name, Position and Rank]\r\nposition=5\r\nrank=-1\r\n",
         "Error: You must enter position and rank before a dress uniform can be created."},
    };
    for (const auto& c : cases) {
        const auto [status, err] = render(c.member);
        EXPECT_EQ(status, 2) << c.message;
        EXPECT_TRUE(err.contains(QLatin1String(c.message))) << err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(program.file("data/dress.pov")));
}

TEST_F(DressBatch, SceneOfADecoratedCommodore) {
    const auto [status, err] =
        render("[Name, Position and Rank]\r\nname=Dorn Kessa\r\nposition=4\r\nrank=9\r\n"
               "[Wing and Squadron]\r\nshipchosen=1\r\nship=1\r\n"
               "[Medals, Ribbons and FCHG]\r\nmoi=1\r\ncos=1\r\nism=3\r\ngoe=1\r\nfchg=11\r\n");
    EXPECT_EQ(status, 0) << err.toStdString();
    const QString scene = ReadAll(program.file("data/dress.pov"));
    for (const char* text :
         {"Varn Corps Dress Uniform of COM/RA Dorn Kessa", "object { P_r21 texture { T_r_moi } }",
          "object { P_r22 texture { T_r_cos } }", "object { P_ism_1_1 }", "object { aqfr }",
          "#include \"goe_g.inc\"", "object { dagger_left }", "\"HC Challenge\""})
        EXPECT_TRUE(scene.contains(QLatin1String(text))) << text;
}
