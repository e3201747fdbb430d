// Renders a small plain and a small decorated dress uniform with the real POV-Ray through the
// designer's "Raytrace" and checks that the decorations are in the picture.

#include "dress/DressDecorationsOnScreen.h"
#include "dress/DressRenderFixture.h"

namespace {

class DressRender : public DressRenderFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(prepare(DesignerScreen::Hidden, 240, 3)); }
};

} // namespace

TEST_F(DressRender, DecorationsShowInTheRayTracedPicture) {
    DressPlainMember(4, 12);
    const QImage plain = render();
    DressDecoratedMember(4, 12);
    const QImage decorated = render();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(decorated.size(), QSize(240, 320));
    ASSERT_EQ(plain.size(), decorated.size());
    ExpectDecorationsOnTheLeftBreast(plain, decorated, "render", QRect(136, 84, 34, 44), QRect(0, 0, 20, 20));
    const QString scene = ReadAll(program.file("data/dress.pov"));
    EXPECT_TRUE(scene.contains("object { P_r12 texture { T_r_moi } }")) << "twelve ribbons, three full rows";
}
