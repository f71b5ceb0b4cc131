// Every screen of the game as an eye and a thumb get it on phones of several shapes: the
// smallest text and button in CSS pixels, text that fits its box, nothing of the interface
// under a notch or the home indicator, no card against the safe area's side, and no two
// layers drawn over each other (a panel, the popup or an ad stands wholly over what it covers,
// or beside it). On the title and its settings row no button stands on the car waiting at the
// start, and upright the icon row's buttons are centred whichever of them show. The game
// over's result lines keep an even rhythm; on the character screen no button stands on a
// vehicle and the name is its car's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/scenes/CharacterTable.h"
#include "game/scenes/Scenes.h"
#include "game/screens/character/CharacterManager.h"
#include "game/screens/character/CharacterScroller.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/screens/gameplay/menu/SaveNotice.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/screens/ScreenProbe.h"

// Only for the font's em size, which the atlas does not keep.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

using weave::Rect;
using weave::SafeAreaInsets;
using weave::Vec2;

namespace {

/// A phone as a web page sees it: CSS pixels, device pixels per CSS pixel, and the insets.
struct Phone {
    const char* name;
    int cssWidth, cssHeight;
    float pixelRatio;
    SafeAreaInsets cssInsets;
    /// Lower bounds of what shows, CSS pixels: the letters' size (CSS font-size) and a
    /// button's shorter side. 12 and 44 at 360 wide; the canvas scales with the shorter side
    /// (the longer one on a screen squatter than 9:16), turned or not.
    float minText, minButton;
};

// clang-format off
const Phone kPhones[] = {
    {"360x640",                360,  640, 1, {},              12,    44},
    {"640x360",                640,  360, 1, {},              12,    44},
    {"390x844@3 with a notch", 390,  844, 3, {0, 47, 0, 34},  13,    47.6f},
    {"844x390@3 with a notch", 844,  390, 3, {47, 0, 47, 21}, 13,    47.6f},
    {"540x960",                540,  960, 1, {},              18,    66},
    {"960x540",                960,  540, 1, {},              18,    66},
    {"768x1024 tablet",        768, 1024, 1, {},              19.2f, 70.4f},
    {"1024x768 tablet",       1024,  768, 1, {},              19.2f, 70.4f},
};
// clang-format on

/// The font as the renderer has it, and how many CSS pixels of font-size one pixel of a
/// label's line height gives (DejaVu's ascent to descent is more than its em).
struct Font {
    weave::FontAtlas atlas;
    float emPerLine = 0;
    Font() {
        std::string error;
        if (!weave::DefaultFont::load(atlas, error)) ADD_FAILURE() << error;
        std::ifstream in(weave::DefaultFont::kSystemPath, std::ios::binary);
        std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        stbtt_fontinfo info;
        if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
            ADD_FAILURE() << "no font at " << weave::DefaultFont::kSystemPath;
            return;
        }
        emPerLine = stbtt_ScaleForPixelHeight(&info, 1) / stbtt_ScaleForMappingEmToPixels(&info, 1);
    }
    static const Font& get() {
        static const Font font;
        return font;
    }
};

Rect bounds(const std::array<Vec2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const Rect& r, const Rect& area) {
    constexpr float kSlack = 0.5f;  // pixels of rounding
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack &&
           r.x + r.width <= area.x + area.width + kSlack && r.y + r.height <= area.y + area.height + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool stretchedOver(const weave::Transform& t) {
    const auto* rt = t.sceneObject().getComponent<weave::RectTransform>();
    return rt && rt->anchorMin == Vec2{0, 0} && rt->anchorMax == Vec2{1, 1} && !rt->bleed;
}

/// A panel over a backdrop of its own (a child reaching the screen's edges).
bool hasBackdrop(const weave::Transform& t) {
    for (int i = 0; i < t.childCount(); ++i) {
        const auto* rt = t.child(i)->sceneObject().getComponent<weave::RectTransform>();
        if (rt && rt->bleed) return true;
    }
    return false;
}

/// The layer an element belongs to: the innermost panel over a backdrop of its own that holds
/// it (the missions panel over the menu), else the outermost panel that holds it (an element
/// stretched over the whole canvas, under the canvas's root: the heads-up display, the pause
/// panel, the menu, the popup), else its canvas (a screen of its own, an ad). A panel and its
/// own backdrop are one layer.
const weave::Transform* layerOf(const weave::Transform& element) {
    const weave::Transform* layer = nullptr;
    const weave::Transform* t = &element;
    for (; t->parent(); t = t->parent()) {
        if (!stretchedOver(*t)) continue;
        if (hasBackdrop(*t)) return t;
        layer = t;
    }
    return layer ? layer : t;
}
const weave::Transform* layerOf(const weave::UiDrawList::Item& item) {
    return layerOf(item.rect->transform());
}

/// A backdrop spans the screen to its edges behind a panel: it lies over everything beneath by
/// design.
bool backdrop(const weave::UiDrawList::Item& item) { return item.rect->bleed; }

bool contains(const Rect& outer, const Rect& inner) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

/// Names of the pairs of visible elements of different layers that overlap, in draw order. An
/// element wholly under an opaque one of a later layer is hidden and overlaps nothing, and one
/// drawn before a later layer's backdrop lies under that layer by design.
std::vector<std::string> layerOverlaps(const std::vector<weave::UiDrawList::Item>& items) {
    constexpr float kOpaque = 0.99f;
    std::vector<Rect> rects;
    std::vector<bool> shows;
    // Per item, where its layer's backdrop is drawn; none is past the end.
    std::vector<size_t> backdropAt(items.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (backdrop(items[i]))
            for (size_t j = 0; j < items.size(); ++j)
                if (layerOf(items[j]) == layerOf(items[i])) backdropAt[j] = std::min(backdropAt[j], i);
    for (const auto& item : items) {
        rects.push_back(bounds(item.corners));
        const bool blank = item.label && item.label->text.empty();
        shows.push_back(!blank && item.color.a > 0.01f && rects.back().width >= 1 &&
                        rects.back().height >= 1);
    }
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size() && shows[i]; ++j)
            if (shows[j] && items[j].kind == weave::UiDrawList::Kind::Image && items[j].color.a >= kOpaque &&
                layerOf(items[j]) != layerOf(items[i]) && contains(rects[j], rects[i]))
                shows[i] = false;
    std::vector<std::string> found;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!shows[i] || backdrop(items[i])) continue;
        for (size_t j = i + 1; j < items.size(); ++j) {
            if (!shows[j] || backdrop(items[j]) || layerOf(items[i]) == layerOf(items[j])) continue;
            if (backdropAt[j] > i && backdropAt[j] < j) continue;
            if (!overlap(rects[i], rects[j])) continue;
            found.push_back(items[j].rect->sceneObject().name() + " overlaps " +
                            items[i].rect->sceneObject().name() + " of another layer");
        }
    }
    return found;
}

/// Where a label's letters stand on screen: its text's width placed in the box as the label
/// aligns it, its lines' capitals (about 0.73 of the font's em) about the box's middle line.
std::optional<Rect> lettersOf(const weave::UiDrawList::Item& item, const Font& font) {
    if (!item.label || item.label->text.empty() || item.color.a <= 0.01f) return std::nullopt;
    if (std::fabs(std::remainder(item.rotation, 360.0f)) > 0.01f) return std::nullopt;
    const float lineHeight = item.label->fontSize * item.pixelScale;
    const float width = weave::TextLayout::measure(font.atlas, item.label->text, lineHeight);
    const float lines =
        static_cast<float>(std::count(item.label->text.begin(), item.label->text.end(), '\n') + 1);
    const float height = (lines - 1) * lineHeight + 0.73f * lineHeight * font.emPerLine;
    const Rect box = bounds(item.corners);
    float x = box.x + (box.width - width) / 2;
    if (item.label->align == weave::TextAlign::Left) x = box.x;
    if (item.label->align == weave::TextAlign::Right) x = box.x + box.width - width;
    return Rect{x, box.y + (box.height - height) / 2, width, height};
}

/// Within one layer, the texts that run into another text, into a button they are not part of,
/// or across the edge of a shape (a card) they do not stand wholly on or off.
std::vector<std::string> crowding(weave::World& world, const std::vector<weave::UiDrawList::Item>& items,
                                  const Font& font) {
    struct Letters {
        const weave::Transform* at;
        const weave::Transform* layer;
        Rect rect;
    };
    std::vector<Letters> texts;
    for (const auto& item : items)
        if (std::optional<Rect> r = lettersOf(item, font))
            texts.push_back({&item.rect->transform(), layerOf(item), *r});
    std::vector<std::string> found;
    auto name = [](const weave::Transform* t) { return t->sceneObject().name(); };
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].layer == texts[j].layer && overlap(texts[i].rect, texts[j].rect))
                found.push_back("the text of " + name(texts[j].at) + " runs into " + name(texts[i].at));
    // Plain shapes only (not an art icon), and not the shape of a button the text is part of.
    for (const auto& item : items) {
        if (item.kind != weave::UiDrawList::Kind::Image || item.color.a <= 0.01f || item.rect->bleed ||
            item.image->sprite)
            continue;
        const Rect shape = bounds(item.corners);
        const weave::Transform* layer = layerOf(item);
        for (const Letters& text : texts)
            if (text.layer == layer && !text.at->isChildOf(&item.rect->transform()) &&
                overlap(text.rect, shape) && !contains(shape, text.rect) && !contains(text.rect, shape))
                found.push_back("the text of " + name(text.at) + " crosses the edge of " +
                                name(&item.rect->transform()));
    }
    world.forEachObject([&](weave::SceneObject& o) {
        const weave::Button* b = o.getComponent<weave::Button>();
        const weave::RectTransform* rt = o.getComponent<weave::RectTransform>();
        if (!b || !b->enabled() || !rt || !weave::Canvas::showsObject(o)) return;
        const Rect rect = rt->screenRect();
        if (rect.width * rect.height < 1) return;
        const weave::Transform* layer = layerOf(o.transform());
        for (const Letters& text : texts)
            if (text.layer == layer && !text.at->isChildOf(&o.transform()) && overlap(text.rect, rect))
                found.push_back("the text of " + name(text.at) + " runs into the button " + o.name());
    });
    return found;
}

/// The screen rectangle of the meshes under `root` as drawn, from their boxes.
std::optional<Rect> drawnOnScreen(weave::World& world, const weave::Transform& root) {
    weave::Camera* camera = weave::Camera::main(world);
    if (!camera) return std::nullopt;
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    world.forEachObject([&](weave::SceneObject& o) {
        const auto* mesh = o.getComponent<weave::MeshRenderer>();
        if (!mesh || !o.activeInHierarchy() || !o.transform().isChildOf(&root)) return;
        const weave::Bounds b = mesh->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const weave::Vec3 e{corner & 1 ? b.extents.x : -b.extents.x,
                                corner & 2 ? b.extents.y : -b.extents.y,
                                corner & 4 ? b.extents.z : -b.extents.z};
            const weave::Vec3 at = camera->WorldToScreenPoint(b.center + e);
            x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y),
            y1 = std::max(y1, at.y);
        }
    });
    if (x0 > x1) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

/// The player's car as drawn.
std::optional<Rect> carOnScreen(weave::World& world) {
    PlayerController* player = PlayerController::Instance();
    if (!player) return std::nullopt;
    return drawnOnScreen(world, player->transform());
}

/// What one phone showed over all the screens visited.
struct Findings {
    float smallestText = std::numeric_limits<float>::infinity();
    float smallestButton = std::numeric_limits<float>::infinity();
    std::vector<std::string> faults;
};

/// The real game headless on one phone.
class PhoneRig {
public:
    explicit PhoneRig(const Phone& phone) : phone_(phone) {
        backend_ = std::make_unique<weave::HeadlessBackend>(60.0f);
        backend_->world().keep<QuillonGames::LocalAdSettings>().loadSeconds = 0.2;
        weave::HeadlessPlatform& p = backend_->platform();
        p.width = static_cast<int>(std::lround(phone.cssWidth * phone.pixelRatio));
        p.height = static_cast<int>(std::lround(phone.cssHeight * phone.pixelRatio));
        const SafeAreaInsets& in = phone.cssInsets;
        const float r = phone.pixelRatio;
        p.safeArea = {in.left * r, in.top * r, in.right * r, in.bottom * r};
        startGame(world());  // with the replay's recording, as the game starts
        world().log().setEcho(false);
    }

    weave::World& world() { return backend_->world(); }
    void run(double seconds) { backend_->run(seconds); }
    void press(const std::string& name) {
        std::string whyNot;
        if (!weave::Button::clickByName(world(), name, &whyNot))
            ADD_FAILURE() << phone_.name << ": " << whyNot;
    }

    /// Looks at what is on screen now, under the name `screen`.
    void look(const std::string& screen, Findings& f) {
        const Font& font = Font::get();
        const float r = phone_.pixelRatio;
        const weave::HeadlessPlatform& p = backend_->platform();
        const SafeAreaInsets& in = p.safeArea;
        const Rect safe{in.left, in.bottom, p.width - in.left - in.right, p.height - in.bottom - in.top};
        auto fault = [&](const std::string& what) { f.faults.push_back(screen + ": " + what); };

        weave::UiDrawList::collect(world(), items_);
        std::optional<Rect> banner;
        for (const auto& item : items_)
            if (item.rect->sceneObject().name() == "adBanner") banner = bounds(item.corners);
        for (const auto& item : items_) {
            const std::string& name = item.rect->sceneObject().name();
            const bool turned = std::fabs(std::remainder(item.rotation, 360.0f)) > 0.01f;
            if (!item.rect->bleed && !turned && !inside(bounds(item.corners), safe))
                fault(name + " reaches outside the safe area");
            if (!item.label || item.label->text.empty()) continue;
            const float lineHeight = item.label->fontSize * item.pixelScale;
            f.smallestText = std::min(f.smallestText, lineHeight * font.emPerLine / r);
            const float width = weave::TextLayout::measure(font.atlas, item.label->text, lineHeight);
            const Vec2 side = item.corners[1] - item.corners[0];
            const float boxWidth = std::sqrt(side.x * side.x + side.y * side.y);
            if (width > boxWidth + 1)
                fault(name + " \"" + item.label->text + "\" is wider than its box (" + std::to_string(width) +
                      " > " + std::to_string(boxWidth) + " px)");
        }
        // A card (a plain shape a quarter of the screen's shorter side or more each way, not a
        // band across it) keeps a margin from the safe area's sides: 1.5 % of the shorter side.
        const float margin = 0.015f * std::min(p.width, p.height);
        for (const auto& item : items_) {
            if (item.kind != weave::UiDrawList::Kind::Image || item.image->sprite || item.rect->bleed ||
                item.color.a < 0.5f)
                continue;
            const Rect r = bounds(item.corners);
            const float quarter = 0.25f * std::min(p.width, p.height);
            if (r.width < quarter || r.height < quarter || r.width >= safe.width - 1 ||
                r.height >= safe.height - 1)
                continue;
            const float least = std::min({r.x - safe.x, r.y - safe.y, safe.x + safe.width - (r.x + r.width),
                                          safe.y + safe.height - (r.y + r.height)});
            if (least < margin)
                fault(item.rect->sceneObject().name() + " stands " + std::to_string(least) +
                      " px from the safe area's side");
        }
        for (const std::string& overlapping : layerOverlaps(items_)) fault(overlapping);
        for (const std::string& crowded : crowding(world(), items_, font)) fault(crowded);
        world().forEachObject([&](weave::SceneObject& o) {
            const weave::Button* b = o.getComponent<weave::Button>();
            const weave::RectTransform* rt = o.getComponent<weave::RectTransform>();
            if (!b || !b->enabled() || !rt || !weave::Canvas::showsObject(o)) return;
            Rect rect = rt->screenRect();
            if (rect.width * rect.height < 1) return;  // a group scaled away
            f.smallestButton = std::min(f.smallestButton, std::min(rect.width, rect.height) / r);
            if (banner && overlap(rect, *banner)) fault(o.name() + " lies under the banner");
        });
    }

    /// On the title: sideways nothing tappable stands on the waiting car, and upright the icon row's
    /// buttons shown on its line are centred on the safe area.
    void lookAtTheStart(const std::string& screen, Findings& f) {
        auto fault = [&](const std::string& what) { f.faults.push_back(screen + ": " + what); };
        const std::optional<Rect> car = carOnScreen(world());
        if (!car) {
            fault("no car on screen");
            return;
        }
        const weave::HeadlessPlatform& p = backend_->platform();
        // Upright the row stands just above the car (by design, the car's box reaches a little
        // higher than its roof); sideways it keeps to the car's side.
        const bool landscape = p.width > p.height;
        float left = std::numeric_limits<float>::max(), right = -left;
        const weave::SceneObject* character = nullptr;
        world().forEachObject([&](weave::SceneObject& o) {
            if (o.name() == "characterBtn") character = &o;
        });
        const float rowY = character ? character->getComponent<weave::RectTransform>()->screenRect().y : -1;
        world().forEachObject([&](weave::SceneObject& o) {
            const weave::Button* b = o.getComponent<weave::Button>();
            const weave::RectTransform* rt = o.getComponent<weave::RectTransform>();
            if (!b || !b->enabled() || !rt || !weave::Canvas::showsObject(o)) return;
            const Rect rect = rt->screenRect();
            if (rect.width * rect.height < 1) return;
            if (landscape && overlap(rect, *car)) fault(o.name() + " stands on the car waiting at the start");
            if (std::fabs(rect.y - rowY) > 0.5f) return;
            left = std::min(left, rect.x);
            right = std::max(right, rect.x + rect.width);
        });
        if (landscape || left > right) return;
        const SafeAreaInsets& in = p.safeArea;
        const float middle = in.left + 0.5f * (p.width - in.left - in.right);
        if (std::fabs(0.5f * (left + right) - middle) > 2)
            fault("the icon row is off centre by " + std::to_string(0.5f * (left + right) - middle) + " px");
    }

    /// The longest notice of a save that fails, or none.
    void showSaveNotice(bool shown) {
        weave::SceneObject* notice = screenprobe::object(world(), "saveNoticeTxt");
        if (!notice) return;
        notice->getComponent<weave::Label>()->text =
            shown ? SaveNotice::textFor(weave::SaveProblem::CannotKeepCopy, EACCES) : std::string();
        run(0.1);
    }

    /// The game-over screen's result reads as one column of lines at an even rhythm: under the
    /// run's time, its coins (icon and all), its near misses and the best score, each gap
    /// between two lines' letters at least half the best score's letters tall, and none more
    /// than half as wide again as another.
    void lookAtTheResult(const std::string& screen, Findings& f) {
        const Font& font = Font::get();
        auto fault = [&](const std::string& what) { f.faults.push_back(screen + ": " + what); };
        const char* lines[][2] = {{"runTimeTxt", ""},
                                  {"runCoinsTxt", "runCoinsIcon"},
                                  {"runNearMissTxt", ""},
                                  {"bestScoreTxt", ""}};
        std::vector<Rect> rows;
        for (const auto& line : lines) {
            std::optional<Rect> row;
            for (const auto& item : items_) {
                const std::string& name = item.rect->sceneObject().name();
                std::optional<Rect> r;
                if (name == line[0]) r = lettersOf(item, font);
                if (name == line[1] && item.color.a > 0.01f) r = bounds(item.corners);
                if (!r) continue;
                if (row) {
                    const float y0 = std::min(row->y, r->y);
                    row->height = std::max(row->y + row->height, r->y + r->height) - y0;
                    row->y = y0;
                } else {
                    row = r;
                }
            }
            if (!row) {
                fault(std::string(line[0]) + " does not show");
                return;
            }
            rows.push_back(*row);
        }
        const float unit = rows.back().height;
        float narrowest = std::numeric_limits<float>::max(), widest = 0;
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            // Screen y grows upwards: each line stands under the one before.
            const float gap = rows[i].y - (rows[i + 1].y + rows[i + 1].height);
            if (gap < 0.5f * unit)
                fault(std::string(lines[i + 1][0]) + " stands " + std::to_string(gap) + " px under " +
                      lines[i][0] + " (letters " + std::to_string(unit) + " px tall)");
            narrowest = std::min(narrowest, gap);
            widest = std::max(widest, gap);
        }
        if (widest > 1.5f * narrowest)
            fault("the result's lines stand " + std::to_string(narrowest) + " to " + std::to_string(widest) +
                  " px apart");
    }

    /// On the character screen: no button stands on a vehicle of the row, and the name's letters
    /// stand under the car in the middle, not beside another; centred on it when no button
    /// stands beside them.
    void lookAtTheRow(const std::string& screen, Findings& f) {
        auto fault = [&](const std::string& what) { f.faults.push_back(screen + ": " + what); };
        CharacterScroller* scroller = nullptr;
        world().forEachObject([&](weave::SceneObject& o) {
            if (!scroller) scroller = o.getComponent<CharacterScroller>();
        });
        if (!scroller || !scroller->currentCharacter) {
            fault("no row of vehicles");
            return;
        }
        std::optional<Rect> current;
        for (const auto& vehicle : scroller->listCharacter.value()) {
            const std::optional<Rect> drawn = drawnOnScreen(world(), vehicle->transform());
            if (!drawn) continue;
            if (vehicle.get() == scroller->currentCharacter.get()) current = drawn;
            world().forEachObject([&](weave::SceneObject& o) {
                const weave::Button* b = o.getComponent<weave::Button>();
                const weave::RectTransform* rt = o.getComponent<weave::RectTransform>();
                if (b && b->enabled() && rt && weave::Canvas::showsObject(o) &&
                    overlap(rt->screenRect(), *drawn))
                    fault(o.name() + " stands on " + vehicle->name());
            });
        }
        for (const auto& item : items_) {
            if (item.rect->sceneObject().name() != "carNameTxt") continue;
            const std::optional<Rect> letters = lettersOf(item, Font::get());
            if (!letters || !current) continue;
            if (letters->x + letters->width < current->x || letters->x > current->x + current->width)
                fault("the name \"" + item.label->text + "\" stands beside its car");
            const bool alone =
                !screenprobe::shown(world(), "unlockBtn") && !screenprobe::shown(world(), "selectBtn");
            const float offCentre = letters->center().x - current->center().x;
            if (alone && std::fabs(offCentre) > 0.1f * current->width)
                fault("the name \"" + item.label->text + "\" stands " + std::to_string(offCentre) +
                      " px off its car's centre with no button beside it");
        }
    }

    /// Nothing of the interface under `root` stands on the player's car.
    void lookAtTheCar(const std::string& screen, Findings& f, const std::string& root) {
        const std::optional<Rect> car = carOnScreen(world());
        if (!car) {
            f.faults.push_back(screen + ": no car on screen");
            return;
        }
        for (const auto& item : items_) {
            const weave::Transform* t = &item.rect->transform();
            while (t && t->sceneObject().name() != root) t = t->parent();
            if (t && item.color.a > 0.01f && overlap(bounds(item.corners), *car))
                f.faults.push_back(screen + ": " + item.rect->sceneObject().name() + " stands on the car");
        }
    }

    /// Title, settings row, a run (with the steering hint), the pause panel, the revive offer, game over
    /// (and its settings row), the rewarded video, the coins popup, the replay, then the upgrade,
    /// character and records screens.
    Findings visitEveryScreen() {
        Findings f;
        // A best score for the run to beat: its game over then shows the "NEW BEST!" mark.
        world().prefs().SetInt("BESTSCORE", 1);
        world().loadSceneNow("Gameplay");
        run(0.5);
        look("title", f);
        lookAtTheStart("title", f);
        showSaveNotice(true);
        look("title with a save failing", f);
        showSaveNotice(false);
        press("settingBtn");
        run(0.5);
        look("settings row", f);
        lookAtTheStart("settings row", f);
        // Where nothing vibrates the group is a button short; where the browser offers to
        // install the game the row is one longer.
        weave::HeadlessPlatform& platform = backend_->platform();
        platform.vibrates = false;
        run(0.5);
        lookAtTheStart("settings row where nothing vibrates", f);
        platform.installOffered = true;
        platform.privacyChoices = true;
        run(0.5);
        look("settings row with the install and privacy buttons", f);
        lookAtTheStart("settings row with the install and privacy buttons", f);
        platform.vibrates = true;
        platform.installOffered = false;
        platform.privacyChoices = false;
        press("backBtn");
        run(0.5);
        press("playBtn");
        run(1.5);
        look("run", f);
        // The widest texts the HUD can be given.
        UIManager::Instance()->UpdateHealthBar(98.60007f, 22.26023f);
        auto* coins = QuillonGames::CoinManager::Instance();
        const int balance = coins->Coins();
        coins->SetCoins(9999999);
        run(0.1);
        look("run with the widest numbers", f);
        coins->SetCoins(balance);
        press("pauseBtn");
        run(0.3);
        look("pause panel", f);
        press("resumeBtn");
        run(0.3);
        GameManager::Instance()->Revive();
        run(0.7);
        look("revive offer", f);
        press("skipBtn");
        run(0.7);
        look("game over", f);
        lookAtTheResult("game over", f);
        showSaveNotice(true);
        look("game over with a save failing", f);
        showSaveNotice(false);
        // The settings row opens under the best score here, privacy button and all.
        press("settingBtn");
        platform.installOffered = true;
        platform.privacyChoices = true;
        run(0.5);
        look("game over with the settings row open", f);
        platform.installOffered = false;
        platform.privacyChoices = false;
        press("backBtn");
        run(0.5);
        press("freeCoinsBtn");
        run(0.5);
        look("rewarded video", f);
        run(QuillonGames::LocalAdNetwork::kRewardedVideoSeconds);
        press("adCloseBtn");
        run(0.8);
        look("coins popup", f);
        press("missionsBtn");
        run(0.3);
        look("missions panel over the coins popup", f);
        press("missionsCloseBtn");
        run(0.3);
        press("replayBtn");
        run(0.1);
        look("replay", f);
        lookAtTheCar("replay at the run's start", f, "replayUI");
        press("replayCloseBtn");
        run(0.5);
        world().loadSceneNow("Upgrade");
        run(1.0);
        look("upgrade", f);
        world().loadSceneNow("Character");
        run(1.0);
        look("character", f);
        lookAtTheRow("character", f);
        // A locked car the balance pays for (Unlock), and one it cannot (no button).
        CharacterManager::Instance()->SelectedIndex(1);
        QuillonGames::CoinManager::Instance()->SetCoins(9999);
        world().loadSceneNow("Character");
        run(1.0);
        look("character, a locked car", f);
        lookAtTheRow("character, a locked car", f);
        CharacterManager::Instance()->SelectedIndex(static_cast<int>(kCharacterTable.size()) - 1);
        QuillonGames::CoinManager::Instance()->SetCoins(0);
        world().loadSceneNow("Character");
        run(1.0);
        look("character, a car too dear", f);
        lookAtTheRow("character, a car too dear", f);
        CharacterManager::Instance()->SelectedIndex(0);
        world().loadSceneNow("Records");
        run(1.0);
        look("records", f);
        return f;
    }

private:
    Phone phone_;
    std::unique_ptr<weave::HeadlessBackend> backend_;
    std::vector<weave::UiDrawList::Item> items_;
};

}  // namespace

TEST(ScreenFit, EveryScreenReadsAndTapsAtPhoneSizeInsideTheSafeArea) {
    std::vector<Findings> found;
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        PhoneRig rig(phone);
        Findings f = rig.visitEveryScreen();
        for (const std::string& fault : f.faults) ADD_FAILURE() << phone.name << ": " << fault;
        EXPECT_TRUE(std::isfinite(f.smallestText) && std::isfinite(f.smallestButton))
            << "nothing was measured";
        EXPECT_GE(f.smallestText, phone.minText - 0.01f);
        EXPECT_GE(f.smallestButton, phone.minButton - 0.01f);
        found.push_back(std::move(f));
    }
    // Pairs of the table are one phone upright and turned: turning shrinks nothing.
    for (size_t i = 0; i + 1 < found.size(); i += 2) {
        SCOPED_TRACE(kPhones[i + 1].name);
        EXPECT_GE(found[i + 1].smallestText, found[i].smallestText - 0.01f);
        EXPECT_GE(found[i + 1].smallestButton, found[i].smallestButton - 0.01f);
    }
}
