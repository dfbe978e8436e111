/*
 * Draws small scenes and compares single pixels of the captured picture with colours worked out by
 * hand; it also checks draw calls, allocations, material copies and line breaking. The Drawing
 * fixture starts the engine with a screen on which world x and y equal pixel x and y, counted
 * upwards from the bottom, and shuts it down after the test. Engine::capture draws the scene as it
 * stands and hands the picture back, while Engine::step moves on a frame. Tests that need no
 * screen do without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Gui.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"
#include "support/ConsoleCapture.h"
#include "support/Pixels.h"

namespace cb {
namespace {

constexpr Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, black{0, 0, 0};

/// Paints in the overlay pass.
struct Sketch : Drawable {
    bool isDrawnBy(const Camera* camera) const override { return !camera; }
    DrawOrder drawOrder() const override { return {}; }
    void draw(Painter& painter) const override { paint(painter); }

    Delegate<void(Painter&)> paint;
};

// One bitmap pixel is one world unit, and so one pixel on the fixture's screen.
std::shared_ptr<Sprite> spriteOf(Bitmap pixels) {
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(std::move(pixels)));
    sprite->pixelsPerUnit = 1;
    return sprite;
}

/// A black screen of 100 by 100 pixels, on which a world unit is a pixel.
class Drawing : public testing::Test {
protected:
    void SetUp() override {
        Engine::start({.width = 100, .height = 100});
        camera = &addCamera();
    }

    void TearDown() override { Engine::shutdown(); }

    static Camera& addCamera() {
        auto& added = Scene::create("camera").addComponent<Camera>();
        // Half the view's height is 50, so from (50, 50) the camera covers 0 to 100 both ways. It
        // looks along positive z, so a smaller z is nearer.
        added.object().setPosition({50, 50, -100});
        added.orthographic = true;
        added.orthographicSize = 50;
        return added;
    }

    // The colour is painted into the texture, not set as a tint. The position is the centre: by
    // default the square covers 40 to 60 on both axes.
    static SpriteRenderer& addSquare(Color color, Vec3 position = {50, 50, 0}, int side = 20) {
        auto& square = Scene::create("square").addComponent<SpriteRenderer>();
        square.object().setPosition(position);
        square.sprite = spriteOf(Bitmap(side, side, Color32::from(color)));
        return square;
    }

    // Draws a new picture on every call, so a change to the scene shows in the next comparison.
    static Color32 centre() { return Engine::capture().at(50, 50); }

    Camera* camera = nullptr;
};

TEST_F(Drawing, OrderIsLayerThenOrderThenQueueThenDepthThenArrival) {
    SpriteRenderer& first = addSquare(red);
    SpriteRenderer& second = addSquare(green);
    // All else being equal, the square added later is on top. Each change below gives the hidden
    // square the edge in the next stronger key, so the winner alternates and each key is seen to
    // overrule the ones before.
    EXPECT_THAT(centre(), IsRgb(0, 255, 0));
    first.object().setPosition({50, 50, -1});
    EXPECT_THAT(centre(), IsRgb(255, 0, 0));
    // material() gives this renderer a copy of its own, so the other square's queue stays as it
    // was.
    second.material()->setRenderQueue(RenderQueue::transparent + 1);
    EXPECT_THAT(centre(), IsRgb(0, 255, 0));
    first.sortingOrder = 1;
    EXPECT_THAT(centre(), IsRgb(255, 0, 0));
    second.sortingLayerID = 1;
    EXPECT_THAT(centre(), IsRgb(0, 255, 0));
    second.object().setActive(false);
    EXPECT_THAT(centre(), IsRgb(255, 0, 0));
}

TEST_F(Drawing, OpaqueGeometryHidesWhatIsDrawnLaterBehindIt) {
    // The green square lies behind and is drawn later, so only the depth left by the opaque one
    // keeps it from covering the centre. Being 40 wide, it shows at x = 35, where the red one does
    // not reach.
    addSquare(red).setMaterial(Material::create(ShaderNames::opaque));
    addSquare(green, {50, 50, 5}, 40);
    EXPECT_THAT(centre(), IsRgb(255, 0, 0));
    EXPECT_THAT(Engine::capture().at(35, 50), IsRgb(0, 255, 0));
}

TEST_F(Drawing, ShadersBlendAndRecolour) {
    // A shader with properties, and the colour expected at the centre. Plain blending gives a red
    // of 200 × 0.5 + 100 × 0.5 = 150; the additive shader keeps the whole background, 200 × 0.5 +
    // 100 = 200.
    struct Case {
        const char* material;
        int r, g, b;
    };
    // (200, 100, 0) at half alpha, over (100, 100, 100).
    const Case cases[] = {
        {R"({"shader": "Engine/Sprite"})", 150, 100, 50},
        {R"({"shader": "Engine/Sprite", "properties": {"_Color": "#00ffff"}})", 50, 100, 50},
        {R"({"shader": "Engine/Additive"})", 200, 150, 100},
        {R"({"shader": "Skeleton/Multiply"})", 89, 70, 50},
        {R"({"shader": "Skeleton/Screen"})", 161, 130, 100},
        {R"({"shader": "Custom/ColorTrans/Sprites_Default",
             "properties": {"_colorMul": [0.5, 1, 1, 2], "_colorOffset": [0, 0, 0.4, 0]}})",
         100, 100, 102},
        {R"({"shader": "Custom/ColorTrans/Spine_Skeleton", "properties": {"_DstBlend": 1}})", 200, 150, 100},
        {R"({"shader": "Custom/ColorMatrix/Sprites_Default",
             "properties": {"_r": [0, 0, 0, 0], "_b": [1, 0, 0, 0], "_offset": [0, 0, 0, 0.5]}})",
         0, 100, 200},
        {R"({"shader": "UI/ImageWithHole", "keywords": ["_MASKMODE_ROUND"], "properties": {"_Radius": 5}})", 100, 100,
         100},
        {R"({"shader": "UI/ImageWithHole", "keywords": ["_MASKMODE_RECTANGLE"],
             "properties": {"_Center": [6, 0, 0], "_RectangleSize": [3, 9, 0]}})",
         150, 100, 50},
        {R"({"shader": "Effects/AllInOne", "keywords": ["GLOW", "TWIST", "WAVE", "WIND", "SHINE", "unknown"],
             "properties": {"_GlowColor": [0, 0, 1, 1]}})",
         150, 100, 178},
        {R"({"shader": "Effects/AllInOne", "keywords": ["OUTLINE", "WIND", "MANUAL_WIND"]})", 195, 158, 120},
    };
    camera->backgroundColor = Color32{100, 100, 100}.toColor();
    SpriteRenderer& square = addSquare(Color32{200, 100, 0, 128}.toColor());
    for (const Case& test : cases) {
        // For the case with _colorMul, red is halved to 100, alpha doubled to 1 and blue raised by
        // 0.4 × 255 = 102, which gives (100, 100, 102) with no background left. In the matrix
        // case, red becomes 0, blue takes the old red of 200 and the offset fills up alpha.
        square.setMaterial(Material::fromJson(Json::parse(test.material)));
        EXPECT_THAT(centre(), IsRgb(test.r, test.g, test.b)) << test.material;
    }
}

TEST_F(Drawing, SpritesAreUprightAndFlipSliceAndTile) {
    Bitmap pixels(12, 12, Color32::from(blue));
    // The sprite covers 44 to 56, so this corner lands at x 44 to 48 and y 52 to 56: upper left,
    // as rows count upwards. Flipped, it lies at x 52 to 56.
    pixels.paste(Bitmap(4, 4, Color32::from(red)), 0, 8);
    SpriteRenderer& square = addSquare({});
    square.sprite = spriteOf(pixels);
    EXPECT_THAT(Engine::capture().at(45, 54), IsRgb(255, 0, 0));
    square.flipX = true;
    EXPECT_THAT(Engine::capture().at(54, 54), IsRgb(255, 0, 0));

    square.flipX = false;
    // The square now covers x 23 to 77 and y 20 to 80.
    square.size = {54, 60};
    square.sprite->border = Vec4(4);
    square.drawMode = SpriteDrawMode::Sliced;
    const Bitmap sliced = Engine::capture();
    EXPECT_THAT(sliced.at(25, 78), IsRgb(255, 0, 0));
    // Slicing keeps the red corner 4 pixels wide, up to x = 27. Plain stretching would widen it to
    // 18 and make this pixel red.
    EXPECT_THAT(sliced.at(33, 78), IsRgb(0, 0, 255));

    square.drawMode = SpriteDrawMode::Tiled;
    const Bitmap tiled = Engine::capture();
    // Tiles are 12 wide, so the fifth starts at 23 + 48 = 71 and has its red corner up to 75. In
    // height, the second tile starts at 32 and has its red from 40 to 44.
    EXPECT_THAT(tiled.at(23 + 48 + 2, 20 + 12 + 10), IsRgb(255, 0, 0));
    EXPECT_THAT(tiled.at(76, 42), IsRgb(0, 0, 255));
    EXPECT_THAT(tiled.at(78, 42), IsRgb(0, 0, 0)) << "the last tile is cut off";
}

TEST_F(Drawing, ACrowdOfManyTexturesTintsAndGlowsIsOneDrawCallAndAllocatesNothing) {
    for (int i = 0; i < 1000; ++i) {
        SpriteRenderer& monster = addSquare(i % 2 ? red : green, Vec3(i % 100, i / 10, i % 7), 3 + i % 9);
        monster.setMaterial(Material::create(i % 3 ? "Custom/ColorTrans/Sprites_Default" : ShaderNames::additive));
        monster.material()->setVector("_colorOffset", Vec4(i % 5) * 0.1f);
    }
    // Outside the view, at x = 500: its other shader must not cost a draw call.
    addSquare(blue, {500, 50, 3}).setMaterial(Material::create("Custom/ColorMatrix/Sprites_Default"));
    // The first frame lets buffers grow to their size, so that the counted frame below shows only
    // what recurs.
    Engine::step();
    Engine::capture();
    EXPECT_EQ(Engine::drawCalls(), 1);

    const AllocationCounter allocations;
    Engine::step();
    Engine::capture();
    EXPECT_EQ(allocations.count(), 1) << "the picture that is handed back";
}

TEST_F(Drawing, TexturesOnOnePageDoNotBleedAndAreRedrawnAfterThePagesWereDropped) {
    addSquare(green, {10, 10, 0}, 2);
    // Two texture pixels stretched over 40 screen pixels, from 30 to 70. Near the edges, a sample
    // that strays past the texture would pick up a green neighbour from the same page.
    addSquare(red, {50, 50, 0}, 2).object().setLocalScale({20, 20, 1});
    addSquare(green, {90, 90, 0}, 2);
    EXPECT_THAT(Engine::capture().at(30, 30), IsRgb(255, 0, 0));
    EXPECT_THAT(Engine::capture().at(69, 69), IsRgb(255, 0, 0));

    for (int i = 0; i < 2; ++i) {
        // Lies behind the red square and is destroyed after one capture, so its texture takes up
        // room and then goes out of use.
        SceneObject& large = addSquare(blue, {50, 50, 1}, 2048).object();
        Engine::capture();
        large.destroy();
        Engine::step();
    }
    // ASSERT stops at the first wrong frame, where EXPECT could report the same failure 130 times.
    for (int frame = 0; frame < 130; ++frame) ASSERT_THAT(centre(), IsRgb(255, 0, 0));
}

TEST(MeshTest, AMeshRefilledAQuadLargerEachTimeAllocatesSeldom) {
    Mesh mesh;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    size_t allocations = 0;
    for (int quad = 0; quad < 1000; ++quad) {
        // The test's own lists grow before the counter exists, so only the mesh's allocations are
        // counted.
        vertices.resize(vertices.size() + 4);
        triangles.resize(triangles.size() + 6);
        const AllocationCounter counter;
        mesh.setVertices(vertices);
        mesh.setTriangles(triangles);
        allocations += counter.count();
    }
    EXPECT_EQ(mesh.vertices.size(), 4000u);
    EXPECT_EQ(mesh.triangles.size(), 6000u);
    // Capacity that doubles from 4 passes 4000 after 11 allocations, and from 6 it passes 6000
    // after 11 too, so 12 for each list leaves one to spare. Growing to the exact size each time
    // would take up to 2000.
    EXPECT_LE(allocations, 2u * 12);
}

TEST_F(Drawing, MeshesHaveVertexColoursAndSkipBadTriangles) {
    SceneObject& object = Scene::create("mesh");
    object.addComponent<MeshRenderer>();
    // Of the index triples only 0, 1, 2 is usable: the next names vertex 4 of 0 to 3, the third
    // has a negative index, and the last 3 is left without partners. The fourth vertex has no
    // colour.
    object.addComponent<MeshFilter>().mesh = Mesh::fromJson(Json::parse(R"({
        "vertices": [[0, 0], [100, 0], [0, 100], [100, 100]], "colors": ["#ff0000", "#ff0000", "#0000ff"],
        "triangles": [0, 1, 2, 1, 2, 4, 1, 2, -1, 3]})"));
    const Bitmap picture = Engine::capture();
    // Colour runs from red at the bottom to blue at the top. The pixel's middle is at 50.5, so red
    // is 255 × 0.495, about 126, and blue makes up the rest.
    EXPECT_THAT(picture.at(10, 50), IsRgb(126, 0, 129));
    // In the upper right half, which only a skipped triangle could have covered.
    EXPECT_THAT(picture.at(90, 90), IsRgb(0, 0, 0));
}

TEST_F(Drawing, CamerasCullStackAndDrawIntoTextures) {
    constexpr int portraitLayer = 9;
    camera->cullingMask = Layers::maskOf(Layers::standard);
    addSquare(red, {50, 75, 0}).object().setLayer(portraitLayer);
    Camera& portrait = addCamera();
    portrait.cullingMask = Layers::maskOf(portraitLayer);
    portrait.backgroundColor = {0, 0, 1, 0.5f};
    // The view of 100 units is squeezed into 40 pixels, so the red square at height 65 to 85 lands
    // on texture rows 26 to 34. The frame starts at 30 on the screen, which puts red at 56 to 64.
    portrait.targetTexture = std::make_shared<RenderTexture>(40, 40);
    SpriteRenderer& frame = addSquare({});
    frame.sprite = std::make_shared<Sprite>(portrait.targetTexture);
    frame.sprite->pixelsPerUnit = 1;

    const Bitmap framed = Engine::capture();
    EXPECT_THAT(framed.at(50, 60), IsRgb(255, 0, 0));
    // The texture keeps the background's half alpha, so its blue blends with the black screen to
    // 128.
    EXPECT_THAT(framed.at(50, 40), IsRgb(0, 0, 128));
    EXPECT_THAT(framed.at(50, 75), IsRgb(0, 0, 0));

    portrait.targetTexture->release();
    portrait.targetTexture = nullptr;
    // Without a target texture the second camera draws on the screen, after the main one and at
    // full size. The red square is back at 75.
    camera->stack = {portrait};
    const Bitmap stacked = Engine::capture();
    EXPECT_THAT(stacked.at(50, 75), IsRgb(255, 0, 0));
    // The stacked camera's blue background is not painted over the picture, and the frame has
    // nothing to show once its texture is released.
    EXPECT_THAT(stacked.at(50, 40), IsRgb(0, 0, 0));
}

TEST_F(Drawing, ScreenPointsAgreeWithThePictureForBothProjections) {
    const Vec3 spot(70, 35, 20);
    // Six pixels wide, so that cutting the screen point down to whole pixels still hits it.
    addSquare(green, spot, 6);
    camera->object().setEulerAngles({5, 10, 30});
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Vec3 onScreen = camera->worldToScreenPoint(spot);
        EXPECT_THAT(Engine::capture().at(int(onScreen.x), int(onScreen.y)), IsRgb(0, 255, 0));
        // The way back needs the depth in onScreen.z: x and y alone fix only a line of sight.
        EXPECT_LT(glm::distance(camera->screenToWorldPoint(onScreen), spot), 0.01f);
        const Ray ray = camera->screenPointToRay(onScreen);
        // Holds only if the ray's direction has length 1, as the distance is used directly as its
        // parameter.
        EXPECT_LT(glm::distance(ray.at(glm::distance(ray.origin, spot)), spot), 0.02f);
    }
}

TEST_F(Drawing, MasksAndClipsNestAndEnd) {
    Bitmap leftHalf(100, 100);
    leftHalf.paste(Bitmap(50, 100, Color32()), 0, 0);
    const auto shape = spriteOf(leftHalf);
    // The sketch takes shape by reference, so it may be drawn only while this test's body runs.
    Scene::create("sketch").addComponent<Sketch>().paint = [&](Painter& painter) {
        const Rect screen{0, 0, 100, 100};
        // With false the mask's shape only limits what follows; with true, as for the inner mask,
        // the shape is seen too. That is why (10, 30), left of the red rectangle, is blue.
        painter.beginMask(false);
        painter.drawSprite({}, {}, *shape, screen);
        painter.beginMasked();
        painter.beginMask(true);
        painter.drawRect({.tint = blue}, {}, {0, 0, 100, 50});
        painter.beginMasked();
        painter.drawRect({.tint = red}, {}, {20, 0, 80, 100});
        painter.endMask();
        // The inner mask has ended and the outer still holds, so green shows at x = 30 but not at
        // x = 70.
        painter.drawRect({.tint = green}, {}, {0, 0, 100, 5});
        painter.endMask();

        // Nested clips intersect, leaving x 40 to 60 and y 10 to 20. Green at x = 55, outside the
        // left half, proves that the outer mask has ended as well.
        painter.pushClip({}, {40, 0, 20, 100});
        painter.pushClip({}, {0, 10, 100, 10});
        painter.drawRect({.tint = green}, {}, screen);
        painter.popClip();
        painter.popClip();
    };
    const Bitmap picture = Engine::capture();
    EXPECT_THAT(picture.at(10, 30), IsRgb(0, 0, 255));
    EXPECT_THAT(picture.at(30, 15), IsRgb(255, 0, 0));
    EXPECT_THAT(picture.at(30, 70), IsRgb(0, 0, 0));
    EXPECT_THAT(picture.at(70, 30), IsRgb(0, 0, 0));
    EXPECT_THAT(picture.at(30, 2), IsRgb(0, 255, 0));
    EXPECT_THAT(picture.at(70, 2), IsRgb(0, 0, 0));
    EXPECT_THAT(picture.at(45, 15), IsRgb(0, 255, 0));
    EXPECT_THAT(picture.at(55, 15), IsRgb(0, 255, 0));
    EXPECT_THAT(picture.at(55, 25), IsRgb(0, 0, 0));
}

TEST_F(Drawing, ChineseLabelsHaveTheirStrokesAndLastOneFrame) {
    // Goes up one column and counts the changes from dark to bright, one for each horizontal
    // stroke. It starts at row 1 because each pixel is compared with the one below.
    const auto strokesAcross = [](const Bitmap& picture, int x) {
        int strokes = 0;
        for (int y = 1; y < picture.height(); ++y) strokes += picture.at(x, y).g > 128 && picture.at(x, y - 1).g <= 128;
        return strokes;
    };
    Gui::label("一二三", 32, green, {0, 0});
    const Bitmap picture = Engine::capture();
    // The letters are 32 pixels wide, so columns 16, 48 and 80 run through their middles and meet
    // one, two and three strokes.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(strokesAcross(picture, 16 + 32 * i), i + 1);
    EXPECT_EQ(Engine::drawCalls(), 1);

    Engine::step();
    EXPECT_EQ(strokesAcross(Engine::capture(), 16), 0);
}

TEST_F(Drawing, ADamagedPictureIsReportedOnceAndDrawsNothing) {
    const ConsoleCapture console;
    const std::string png = Bitmap(900, 900, Color32()).encodePng();
    // Three kinds of damage: a file cut in half, a whole picture whose size differs from the 900
    // by 900 announced, and bytes that are no picture.
    for (const std::string& bytes : {png.substr(0, png.size() / 2), Bitmap(1, 1).encodePng(), std::string("text")}) {
        addSquare({}).sprite = std::make_shared<Sprite>(std::make_shared<Texture>(bytes, 900, 900));
    }
    EXPECT_THAT(centre(), IsRgb(0, 0, 0));
    // A second drawing of the same textures must add no reports, so the count stays at one for
    // each.
    Engine::capture();
    EXPECT_EQ(console.count("bad image"), 3);
}

TEST_F(Drawing, PicturesDecodedAheadDrawAsOnesDecodedWhenFirstDrawn) {
    // Red at half alpha over black gives the 128 expected below.
    const std::string png = Bitmap(20, 20, {255, 0, 0, 128}).encodePng();
    std::vector<Bitmap> pictures;
    for (const bool ahead : {false, true}) {
        Texture::decodesAhead = ahead;
        // Some are gone before their turn comes.
        for (int i = 0; i < 20; ++i) std::make_shared<Texture>(png, 20, 20);
        // Made anew in each round, so the count below covers one way of decoding only.
        const ConsoleCapture console;
        SpriteRenderer& whole = addSquare({}, {30, 50, 0});
        whole.sprite = std::make_shared<Sprite>(std::make_shared<Texture>(png, 20, 20));
        whole.sprite->pixelsPerUnit = 1;
        SpriteRenderer& damaged = addSquare({}, {70, 50, 0});
        damaged.sprite = std::make_shared<Sprite>(std::make_shared<Texture>(png.substr(0, png.size() / 2), 20, 20));
        damaged.sprite->pixelsPerUnit = 1;
        pictures.push_back(Engine::capture());
        EXPECT_THAT(pictures.back().at(30, 50), IsRgb(128, 0, 0)) << ahead;
        EXPECT_THAT(pictures.back().at(70, 50), IsRgb(0, 0, 0)) << ahead;
        Engine::capture();
        // The damaged texture has been drawn twice by now but is reported once, whichever way it
        // was decoded.
        EXPECT_EQ(console.count("Cannot draw"), 1) << ahead;
        whole.object().destroy();
        damaged.object().destroy();
        Engine::step();
    }
    EXPECT_EQ(pictures[0].encodePng(), pictures[1].encodePng());
}

TEST(Materials, ARenderersOwnAreCopiedOnceAndLeaveTheSharedOnesAlone) {
    auto& renderer = Scene::create("sprite").addComponent<SpriteRenderer>();
    const std::shared_ptr<Material> common = renderer.sharedMaterial();
    const std::shared_ptr<Material> own = renderer.material();
    // Changes the copy that material() made, so the shared one must keep its default colour. From
    // then on both getters return the copy.
    own->setColor(black);
    EXPECT_EQ(common->color(), Color());
    EXPECT_EQ(renderer.material(), own);
    EXPECT_EQ(renderer.sharedMaterial(), own);

    renderer.setSharedMaterial(common);
    // Setting a shared material discards the renderer's own one, so the next call copies again.
    EXPECT_NE(renderer.material(), common);
}

TEST(Materials, SettingEveryPropertyOfTheShaderGrowsTheListOnce) {
    // A colour material's first tint sets its two uniforms one after the other.
    const std::shared_ptr<Material> material = Material::create("Custom/ColorTrans/Sprites_Default");
    const AllocationCounter allocations;
    for (const char* property : {"_colorMul", "_colorOffset", "_Color", "_SrcBlend", "_DstBlend"}) {
        material->setVector(property, Vec4(0.5f));
    }
    // The first property set must reserve room for all five; growing with each one would allocate
    // several times.
    EXPECT_EQ(allocations.count(), 1u);
    EXPECT_EQ(material->getVector("_colorOffset"), Vec4(0.5f));
}

TEST(TextLayout, WrapsAtBlanksBetweenChineseCharactersOrAnywhere) {
    const auto linesOf = [](std::string_view text, float width) {
        TextLayout layout;
        layout.set(text, {.fontSize = 10, .wrap = true}, {0, 0, width, 100});
        std::string lines;
        for (const TextLayout::Letter& letter : layout.letters()) {
            // A letter at pen position 0 begins a line, which holds only for text aligned to the
            // left. The first letter gets no bar.
            if (letter.pen.x == 0 && !lines.empty()) lines += '|';
            appendCodePoint(lines, letter.character);
        }
        return lines;
    };
    const float digit = Font::instance().advance('0') * 10;
    // A blank stays at the end of the line it breaks: "000 " is kept whole although three digits
    // and the next one would no longer fit beside it.
    EXPECT_EQ(linesOf("00 000 0", 4 * digit), "00 |000 |0");
    // A word longer than the line is cut where the room ends, and the newline then starts a line
    // of its own.
    EXPECT_EQ(linesOf("00000\n0", 3 * digit), "000|00|0");
    // Three characters of 10 fit into 30, but a full stop may not begin a line, so the character
    // before it moves down as well.
    EXPECT_EQ(linesOf("一二三。四", 30), "一二|三。四");
    // Even without any width a line takes one character, so the layout always gets to the end.
    EXPECT_EQ(linesOf("一二", 0), "一|二");

    TextLayout layout;
    layout.set("一二\n三", {.fontSize = 10, .alignment = TextAnchor::LowerRight}, {0, 0, 100, 100});
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_FLOAT_EQ(layout.size().x, 20);
    // The last line is one character of 10, set against the right edge at 100, so its pen starts
    // at 90.
    EXPECT_FLOAT_EQ(layout.letters().back().pen.x, 90);
    EXPECT_NEAR(layout.letters().back().pen.y, 2, 1);
}

}  // namespace
}  // namespace cb
