/*
 * Exercises the view wrappers against a running scene: views bound to objects, their caches,
 * sorting, colouring, listeners, clicks and obstacle bounds. Tests change objects through a
 * wrapper and then check the underlying components, the logged errors or the rendered middle
 * pixel. Destruction is followed by frames() before its effects are checked, and restartGame() is
 * used to show which state is dropped with the game.
 */
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "view/ViewFixture.h"
#include "view/markers/Scene_ObstacleExpand.h"
#include "view/ui/ComponentExtension.h"
#include "view/wrappers/Base3DViewExpand.h"
#include "view/wrappers/ImageExpand.h"
#include "view/wrappers/LabelExpand.h"
#include "view/wrappers/ViewExtensionMethods.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using WrapperTest = ViewFixture;

TEST_F(WrapperTest, AnObjectHasOneViewOfTheKindFirstAskedFor) {
    const auto puppet = ViewTools::create3DModel("puppet", "Other");
    EXPECT_EQ(puppet->getChildAt(0)->uitype, "base3d");
    EXPECT_EQ(puppet->getChildByName("prop", "img")->uitype, "img");
    // The child was first asked for as "img", so asking for a "label" by index still yields that
    // same view instead of a second one.
    EXPECT_EQ(puppet->getChildAt(1, "label"), puppet->getChildByName("prop"));
    EXPECT_EQ(puppet->getChildAt(0)->parent(), puppet);
    EXPECT_EQ(puppet->getChildAt(2), nullptr);

    // Each of these 2D setters logs an error on a 3D view, and the position stays at 0. The
    // unknown kind "slider" adds the fourth message; the messages are matched in call order.
    puppet->set2dPos(1, 1);
    puppet->setAlpha(0);
    puppet->setSize(1, 1);
    EXPECT_EQ(ViewTools::bindOneObj(&Scene::create("odd"), "slider"), nullptr);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("3d对象设置2d坐标了"), HasSubstr("3d对象设置透明度了-"),
                                          HasSubstr("3d对象禁止设置2dsize"), HasSubstr("未识别的绑定类型slider")));
    EXPECT_EQ(puppet->x(), 0);

    // The shared pointer outlives the scene object, so later calls on the view must still be
    // harmless and child lookups must give null.
    puppet->destory();
    frames();
    puppet->set3dPos(1, 2, 3);
    puppet->setToCacheCtn();
    EXPECT_EQ(puppet->getChildAt(0), nullptr);
}

TEST_F(WrapperTest, ViewsKeepTheirLocalPlaceWhenAddedAndTheirWorldPlaceWhenRemoved) {
    const auto parent = ViewTools::create3DModel("puppet", "Other");
    const auto child = ViewTools::create3DContainer("hat");
    parent->set3dPos(10, 0, 0);
    child->set3dPos(1, 0, 0);
    // Adding keeps the local x of 1, which puts the child at world x 10 + 1 = 11. Removing keeps
    // that world place, so x() then reads 11.
    parent->addChild(child, 0);
    EXPECT_EQ(parent->getChildAt(0), child);
    parent->removeChildren();
    EXPECT_EQ(child->x(), 11);
    EXPECT_TRUE(ViewTools::isInStage(child->__cobject.get()));

    const auto panel = ViewTools::createContainer();
    // Cached views are parked by kind: 3D ones under stageRoot, UI ones under uiRoot. A parked
    // view no longer counts as being on stage.
    child->setToCacheCtn();
    panel->setToCacheCtn();
    EXPECT_EQ(child->__cobject->parent(), Scene::findRoot("stageRoot")->findChild("cacheCtn"));
    EXPECT_EQ(panel->__cobject->parent(), uiRoot()->findChild("cacheCtn"));
    EXPECT_FALSE(ViewTools::isInStage(child->__cobject.get()));

    // A restart destroys the parked objects, which empties __cobject in views that are still held
    // here, and it clears the object-to-view cache.
    ResourceManager::Instance().restartGame();
    frames();
    EXPECT_FALSE(child->__cobject || panel->__cobject);
    EXPECT_EQ(ViewTools::getObjCacheView(parent->__cobject.get()), nullptr);
}

TEST_F(WrapperTest, AnImageShowsItsSkinAndKeepsItWhenTheNextIsMissing) {
    const auto image = ViewTools::createImage(orangePath, "img_test");
    ViewTools::bindOneObj(uiRoot(), "base")->addChild(image);
    EXPECT_EQ(image->size(), Vec2(64, 32));
    image->setAlpha(0.5f);
    // Asking twice for the same missing picture must log one failure only and leave the orange
    // skin in place.
    for (int i = 0; i < 2; ++i) image->setSkin("gone.png", "img_test");
    frames();
    // Orange at alpha 0.5 over the background: (200 + 20) / 2 = 110, (100 + 24) / 2 = 62, (0 + 31)
    // / 2 = 15.5.
    EXPECT_THAT(centerPixel(), IsRgb(110, 62, 15));
    EXPECT_EQ(countLogged("gone.png加载失败"), 1);
    takeErrors();

    // With no skin given, the image is fully transparent rather than a plain white box.
    const auto blank = ViewTools::createImage(std::nullopt, "");
    EXPECT_EQ(blank->__imageComp->color.a, 0);
}

TEST_F(WrapperTest, LabelsAreTranslatedUnlessTheyBelongToAnotherUi) {
    setRows("Translate", R"({"tid_go": {"zh_CN": "Go", "en_US": "Go"}, "#tid_go": {"zh_CN": "Go", "en_US": "Go"}})");
    SceneObject& panel = build(R"({"children": [
        {"name": "title", "components": [{"type": "Text"}]},
        {"name": "ui_inner", "components": [{"type": "Text", "text": "#tid_go"}]}]})");
    const auto title = std::dynamic_pointer_cast<LabelExpand>(ViewTools::bindOneObj(panel.childAt(0), "label"));
    title->setText("#tid_go");
    // Translation changes the shown text only; text() goes on returning the key. The child
    // "ui_inner" counts as another UI, so its key stays untranslated.
    ViewTools::translateUI(&panel);
    EXPECT_EQ(title->__textComp->text, "Go");
    EXPECT_EQ(title->text(), "#tid_go");
    EXPECT_EQ(panel.childAt(1)->getComponent<Text>()->text, "#tid_go");

    title->setWrapStyle(0, 1);
    EXPECT_EQ(title->__textComp->verticalOverflow, VerticalOverflow::Truncate);
    EXPECT_EQ(title->__textComp->horizontalOverflow, HorizontalOverflow::Overflow);
    title->setOutLine(1, 1, 0, 0, 0, 1);
    // A repeated call must change the outline that getComponent finds, so the later distance (2,
    // 3) wins.
    title->setOutLine(2, 3, 1, 0, 0, 1);
    EXPECT_EQ(panel.childAt(0)->getComponent<Outline>()->distance, Vec2(2, 3));
}

TEST_F(WrapperTest, ChildLookupsRememberMissesButNotTheDestroyed) {
    SceneObject& root =
        build(R"({"children": [{"name": "a", "children": [{"name": "x"}]}, {"name": "x"}, {"name": "x"}]})");
    // With two direct children named "x", this lookup returns the last one, while the ViewTools
    // lookup further down ends up with the first.
    EXPECT_EQ(ViewExtensionMethods::GetChildByName(root, "x"), root.childAt(2));
    // The deep search goes into "a" before its siblings, so it finds the "x" at path 0, 0.
    SceneObject* deep = ViewTools::getChildByName(&root, "x", true);
    EXPECT_EQ(deep, ViewTools::getChildTransByDepth(&root, std::array{0, 0}));
    // The result is remembered by name whatever the depth flag, so a shallow lookup now returns
    // the nested object too.
    EXPECT_EQ(ViewTools::getChildByName(&root, "x", false), deep);
    // A remembered object that has been destroyed is searched for again, and the first direct "x"
    // is found.
    deep->destroy();
    frames();
    EXPECT_EQ(ViewTools::getChildByName(&root, "x", true), root.childAt(1));

    EXPECT_EQ(ViewTools::getChildByName(&root, "late"), nullptr);
    // The earlier miss was remembered, so a child created afterwards under that name stays unseen
    // by this lookup.
    Scene::create("late", &root);
    EXPECT_EQ(ViewTools::getChildByName(&root, "late"), nullptr);
}

TEST_F(WrapperTest, SortingOrdersDoNotAddUpAndALentCanvasIsTakenBack) {
    SceneObject& panel =
        build(R"({"children": [{"components": [{"type": "SpriteRenderer", "sortingOrder": 2}]}]})", uiRoot());
    const Renderer& renderer = *panel.childAt(0)->getComponent<Renderer>();
    // The order is added to the renderer's original one: 2 + 5 = 7. The second pass must give 7
    // again, not 12.
    for (int i = 0; i < 2; ++i) ViewTools::setTargetSortLayer(&panel, 5, 3, true);
    EXPECT_EQ(renderer.sortingOrder, 7);
    EXPECT_EQ(renderer.sortingLayerID, 3);
    EXPECT_EQ(panel.getComponent<Canvas>()->sortingOrder, 5);

    // Resetting brings back the original order 2 and removes the Canvas and UiRaycaster from the
    // panel, which had neither in its template.
    ViewTools::resetSortLayer(&panel, 0, true);
    frames();
    EXPECT_EQ(renderer.sortingOrder, 2);
    EXPECT_FALSE(panel.getComponent<Canvas>() || panel.getComponent<UiRaycaster>());
}

TEST_F(WrapperTest, ColouringAModelLeavesOthersAloneAndSkipsDestroyedRenderers) {
    SceneObject& model = build(R"({"children": [{"components": [{"type": "SpriteRenderer"}]},
                                               {"components": [{"type": "SpriteRenderer"}]}]})");
    // Cloned before any colouring, so a material shared between the two would show up as a changed
    // multiplier on the twin.
    SceneObject& twin = Scene::instantiate(model);
    ViewTools::setModelSprite(model.childAt(1), orangePath, "img_test");
    ViewTools::setObjColor(&model, {0, 0, 0, 1});
    model.childAt(0)->destroy();
    frames();
    // The new colour replaces the black one instead of multiplying it: 200 * 0.5 = 100, 100 * 1 =
    // 100, 0 * 1 = 0. The cached renderer of the destroyed child has to be skipped.
    ViewTools::setObjColor(&model, {0.5f, 1, 1, 1});
    EXPECT_THAT(centerPixel(), IsRgb(100, 100, 0));
    // The 64 pixel wide picture measures 0.64 units, at 100 pixels to the unit.
    EXPECT_FLOAT_EQ(ViewTools::getEventBounds(&model, 1), 0.64f);
    EXPECT_EQ(twin.childAt(0)->getComponent<Renderer>()->sharedMaterial()->look().multiplier, Vec4(1));

    EXPECT_EQ(ViewTools::setMaterialShader(nullptr, "No/Such"), nullptr);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("错误的shader:")));
}

TEST_F(WrapperTest, AnObjectKeepsItsFirstListenerOfATypeUntilThatIsRemovedOrItsScriptIsGone) {
    SceneObject& surface = build(R"({"name": "surface", "layer": "UI"})", uiRoot());
    std::string heard;
    ComponentExtension::addTouchClick(surface, [&](UiEvent&) { heard += "a"; });
    // Ignored, because the surface already has a click listener; "b" never appears in the final
    // string.
    ComponentExtension::addTouchClick(surface, [&](UiEvent&) { heard += "b"; });
    frames();
    tap();
    // The surface receives touches but draws nothing.
    EXPECT_EQ(centerPixel(), background);

    // Type 4 is the slot that addTouchClick fills: once it is removed, the script callback takes
    // over and the second tap adds no further "a".
    evaluate(R"(ComponentExtension.RemoveCompListener(Scene.find("surface"), 4),
                ComponentExtension.AddCompListener(Scene.find("surface"), 4, () => globalThis.clicked = true))");
    tap();
    EXPECT_EQ(evaluate("clicked"), "true");

    // The restart drops the script listener, so a new one is accepted without an explicit removal.
    ResourceManager::Instance().restartGame();
    ComponentExtension::addTouchClick(surface, [&](UiEvent&) { heard += "c"; });
    tap();
    EXPECT_EQ(heard, "ac");
}

TEST_F(WrapperTest, AModelIsClickedOnlyInTheFrameInWhichTheTouchBeginsOnIt) {
    SceneObject& ball = Scene::create("ball");
    ball.addComponent<SphereCollider3D>();
    int clicks = 0;
    const auto isClicked = [&](const SceneObject& object) {
        return ViewExtensionMethods::CameraToRaycastHitObjectClick(*Camera::main(), object, [&] { ++clicks; });
    };
    // The finger goes down at the screen centre and is never lifted. The main camera's ray through
    // that point meets the sphere at the origin.
    touch(TouchPhase::Began);
    EXPECT_TRUE(isClicked(ball));
    EXPECT_FALSE(isClicked(*uiRoot()));
    // One step later the touch is still held but no longer beginning, so it must not count as
    // another click.
    frames();
    EXPECT_FALSE(isClicked(ball));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WrapperTest, AnObstacleMovesItsOriginToTheCentreOfItsVisibleParts) {
    SceneObject& obstacle =
        build(R"({"position": [10, 0], "components": [{"type": "Scene_ObstacleExpand"}], "children": [
        {"position": [2, 0], "components": [{"type": "SpriteRenderer", "sprite": "Assets/Images/test/orange.png"}]},
        {"position": [4, 0], "components": [{"type": "SpriteRenderer", "sprite": "Assets/Images/test/orange.png"}]},
        {"name": "hideLeft", "position": [-9, 0], "components": [{"type": "SpriteRenderer"}]}]})");
    auto& marker = *obstacle.getComponent<Scene_ObstacleExpand>();
    // The visible sprites sit at world x 12 and 14, each 0.64 wide, and so span 11.68 to 14.32:
    // centre 13, half width 1.32. Including "hideLeft" at world x 1 would pull the centre left.
    marker.SetBounds();
    EXPECT_NEAR(marker.ObstacleBounds.center.x, 13, 1e-5f);
    EXPECT_NEAR(marker.ObstacleBounds.extents.x, 1.32f, 1e-5f);
    // Moving the origin must not drag the children along; the first one stays at 10 + 2 = 12.
    EXPECT_NEAR(obstacle.childAt(0)->position().x, 12, 1e-5f);
}

}  // namespace
}  // namespace cb
