// The character screen: the roster's vehicles in a row on a long stage seen from the front,
// the coin balance and the current price as 3D text above them, Unlock or Select below and
// a back arrow. The carousel clones the roster when it starts.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label3D.h"
#include "game/art/Art.h"
#include "game/scenes/GameplaySteps.h"
#include "game/scenes/Scenes.h"
#include "game/screens/character/CarNameLabel.h"
#include "game/screens/character/CharacterScroller.h"
#include "game/screens/kit/BackHandler.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

namespace {

void stagePart(weave::World& world, const std::string& name, weave::Vec3 size, weave::Vec3 at,
               weave::Color color) {
    weave::SceneObject* obj = world.createObject(name);
    obj->transform().setPosition(at);
    auto* r = obj->addComponent<weave::MeshRenderer>();
    r->mesh = art::box(art::cacheOf(world), size);
    auto material = std::make_shared<weave::Material>();
    material->name = name;
    material->color = color;
    r->setSharedMaterial(material);
}

void buildStage(weave::World& world) {
    weave::SceneObject* cameraObj = world.createObject("MainCamera");
    cameraObj->setTag("MainCamera");
    // In front of the centre, looking along +z and a little down at the current vehicle, so
    // that world +x is screen right and the row moves with the finger.
    cameraObj->transform().setPosition({0, 4.2f, -15});
    cameraObj->transform().setEulerAngles({12, 0, 0});
    auto* camera = cameraObj->addComponent<weave::Camera>();
    camera->fieldOfView = 40;
    camera->backgroundColor = art::skyHorizonColor();

    weave::SceneObject* sun = world.createObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->addComponent<weave::Light>();

    stagePart(world, "stage", {80, 0.3f, 7}, {0, -0.15f, 0}, {0.24f, 0.27f, 0.34f, 1});
    stagePart(world, "stagePad", {5, 0.34f, 5}, {0, -0.15f, 0}, {0.55f, 0.6f, 0.7f, 1});
}

/// A coin before a sum of coins, turned to face the camera.
void addCoin(weave::World& world, const std::string& name, weave::Transform* parent, weave::Vec3 at) {
    weave::SceneObject* coin = world.createObject(name, parent);
    coin->transform().setLocalPosition(at);
    coin->transform().setEulerAngles({0, 90, 0});
    const art::Look look = art::coin(art::cacheOf(world));
    auto* r = coin->addComponent<weave::MeshRenderer>();
    r->mesh = look.mesh;
    auto material = std::make_shared<weave::Material>();
    material->name = name;
    material->mainTexture = look.texture;
    material->emission = {0.25f, 0.2f, 0.05f, 1};
    r->setSharedMaterial(material);
}

weave::Label3D* text3D(weave::World& world, const std::string& name, weave::Transform* parent, weave::Vec3 at,
                       float size, weave::Color color) {
    weave::SceneObject* obj = world.createObject(name, parent);
    obj->transform().setLocalPosition(at);
    auto* l = obj->addComponent<weave::Label3D>();
    l->size = size;
    l->color = color;
    return l;
}

}  // namespace

void buildCharacterScene(weave::World& world) {
    // The services normally come from the gameplay scene and survive; a scene opened first
    // brings its own (copies made when they already exist remove themselves).
    buildGameplayServices(world);
    addSceneLook(world);
    buildStage(world);

    weave::SceneObject* scrollerObj = world.createObject("CharacterScroller");
    auto* scroller = scrollerObj->addComponent<CharacterScroller>();
    // A three-quarter front view at rest (the vehicles face +z, the camera looks at them from -z).
    scroller->originalAngles = {0, 210, 0};
    // A drag of a third of the screen (360 of its 1080 units across) slides the row by one
    // vehicle's spacing.
    scroller->scrollingSpeed = 0.3f;
    // The balance with its coin before it: the coin left of the centre, the digits from there.
    scroller->totalCoinsTxt = text3D(world, "totalCoinsTxt", nullptr, {-0.15f, 4.6f, 0}, 0.7f, kGold);
    scroller->totalCoinsTxt->align = weave::TextAlign::Left;
    addCoin(world, "totalCoinsIcon", nullptr, {-0.55f, 4.83f, 0});
    // The price the same way, in white, so that it reads as coins to pay, not a second balance.
    weave::SceneObject* priceUI = world.createObject("characterPriceUI");
    priceUI->transform().setPosition({0, 2.9f, 0});
    scroller->characterPriceUI = priceUI;
    scroller->characterPriceTxt =
        text3D(world, "characterPriceTxt", &priceUI->transform(), {-0.15f, 0, 0}, 0.7f, kWhite);
    scroller->characterPriceTxt->align = weave::TextAlign::Left;
    addCoin(world, "characterPriceIcon", &priceUI->transform(), {-0.55f, 0.23f, 0});

    weave::Canvas* canvas = screenkit::canvas(world, "CharacterCanvas");
    weave::Transform& t = canvas->transform();
    world.createObject("EventSystem")->addComponent<weave::EventSystem>();
    CharacterScroller* s = scroller;
    weave::SceneObject* back = &button(world, "backBtn", t, kTopLeft, {100, -100}, {132, 132},
                                       {kGrey, "arrow_left", "", 0, -1}, [s] { s->BackBtn(); })
                                    ->sceneObject();
    // Back goes back through the screen's own button.
    onBack(canvas->sceneObject(), [back] {
        clickForBack(*back);
        return BackResult::Handled;
    });
    // As tall as fits sideways between the car and the banner.
    scroller->unlockButton = button(world, "unlockBtn", t, kBottom, {0, 330}, {560, 150},
                                    {kGold, "lock", "Unlock", 60, -1}, [s] { s->UnlockBtn(); });
    scroller->selectButon = button(world, "selectBtn", t, kBottom, {0, 330}, {560, 150},
                                   {kGreen, "", "Select", 60, -1}, [s] { s->SelectBtn(); });
    // Sideways the vehicles' row fills the screen's width: the buttons stand under the car in
    // the middle, right of its name.
    for (weave::Button* b : {scroller->unlockButton.get(), scroller->selectButon.get()})
        inLandscape(b->sceneObject(), kBottom, {-CarNameLabel::kBesideButtonX, kLandscapeCarActionsY});
    layOutCarName(world, t, *scroller);
}
