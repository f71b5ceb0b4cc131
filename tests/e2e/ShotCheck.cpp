// Checks the window test's screenshots by their pixels.
//   weave_shot_check DIR          reads DIR/title.png, run0.png, run.png and gameover.png
//   weave_shot_check --walls DIR  reads DIR/middle.png, left.png and right.png, of any size: the
//                                 car in the middle of the road, then held against each wall
//
// The checks look for kinds of colour (asphalt grey, the buttons' green, the health bar's red)
// in the places the layout puts them, on the 540 x 960 portrait window, so that a change of
// shade in the art or the lighting does not break them but a missing road, HUD or panel does.
// Each check prints one line; the exit status is 1 when any fails.

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

using Kind = std::function<bool(Rgb)>;

// The kinds of colour the screens are made of.
bool asphalt(Rgb c) {
    int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    int mean = (c.r + c.g + c.b) / 3;
    return hi - lo <= 24 && mean >= 35 && mean <= 115;
}
bool laneWhite(Rgb c) { return std::min({c.r, c.g, c.b}) >= 200; }
bool road(Rgb c) { return asphalt(c) || laneWhite(c); }
bool green(Rgb c) { return c.g >= 140 && c.g - c.r >= 60 && c.g - c.b >= 40; }
bool red(Rgb c) { return c.r >= 170 && c.r - std::max(c.g, c.b) >= 100; }
bool gold(Rgb c) { return c.r >= 200 && c.g >= 140 && c.g <= 230 && c.b <= 120; }
bool white(Rgb c) { return std::min({c.r, c.g, c.b}) >= 215; }
// The sky's gradient down to its horizon colour, and the far road the fog has melted into it.
// What a wreck drawn as a flat unlit slab is made of (darker than the outline of any text).
bool nearBlack(Rgb c) { return std::max({c.r, c.g, c.b}) <= 12; }
bool sky(Rgb c) { return c.b >= 230 && c.b - c.r >= 25 && c.g >= c.r; }

class Shot {
public:
    bool load(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (!data) return false;
        px.assign(data, data + static_cast<size_t>(w) * h * 3);
        stbi_image_free(data);
        return true;
    }
    Rgb at(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * w + x) * 3;
        return {px[i], px[i + 1], px[i + 2]};
    }
    /// Share of the pixels of the box [x0, x1) x [y0, y1) (top-left origin) that are of `kind`.
    double share(int x0, int y0, int x1, int y1, const Kind& kind) const {
        x0 = std::clamp(x0, 0, w), x1 = std::clamp(x1, 0, w), y0 = std::clamp(y0, 0, h),
        y1 = std::clamp(y1, 0, h);
        long total = 0, hits = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++total) hits += kind(at(x, y)) ? 1 : 0;
        return total ? static_cast<double>(hits) / total : 0;
    }

    int w = 0, h = 0;
    std::vector<unsigned char> px;
};

/// The largest patch of touching pixels of `kind` between rows y0 and y1.
struct Blob {
    long size = 0;
    double cx = 0, cy = 0;
    int top = 0, bottom = 0, left = 0, right = 0;
};

Blob largestBlob(const Shot& s, int y0, int y1, const Kind& kind) {
    std::vector<char> seen(static_cast<size_t>(s.w) * s.h, 0);
    std::vector<int> stack;
    Blob best;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < s.w; ++x) {
            size_t start = static_cast<size_t>(y) * s.w + x;
            if (seen[start] || !kind(s.at(x, y))) continue;
            Blob b{0, 0, 0, y, y, x, x};
            double sx = 0, sy = 0;
            seen[start] = 1;
            stack.assign(1, static_cast<int>(start));
            while (!stack.empty()) {
                int i = stack.back();
                stack.pop_back();
                int px = i % s.w, py = i / s.w;
                ++b.size, sx += px, sy += py;
                b.top = std::min(b.top, py), b.bottom = std::max(b.bottom, py);
                b.left = std::min(b.left, px), b.right = std::max(b.right, px);
                const int nx[] = {px - 1, px + 1, px, px}, ny[] = {py, py, py - 1, py + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || nx[k] >= s.w || ny[k] < y0 || ny[k] >= y1) continue;
                    size_t j = static_cast<size_t>(ny[k]) * s.w + nx[k];
                    if (seen[j] || !kind(s.at(nx[k], ny[k]))) continue;
                    seen[j] = 1;
                    stack.push_back(static_cast<int>(j));
                }
            }
            b.cx = sx / b.size, b.cy = sy / b.size;
            if (b.size > best.size) best = b;
        }
    return best;
}

int failures = 0;

void expect(bool ok, const std::string& what, const std::string& detail) {
    std::printf("%s %s (%s)\n", ok ? "ok  " : "FAIL", what.c_str(), detail.c_str());
    if (!ok) ++failures;
}

/// Whether at least `minShare` of the box is of `kind`.
void expectShare(const Shot& s, const std::string& what, int x0, int y0, int x1, int y1, const Kind& kind,
                 double minShare) {
    double got = s.share(x0, y0, x1, y1, kind);
    char detail[160];
    std::snprintf(detail, sizeof detail, "%.0f %% of x %d..%d, y %d..%d from the top; needs %.0f %%",
                  got * 100, x0, x1, y0, y1, minShare * 100);
    expect(got >= minShare, what, detail);
}

/// Rows above the ad banner and below the HUD, where the car drives.
constexpr int kPlayTop = 100, kPlayBottom = 860;
/// The car is the largest patch of its red this many pixels or more.
constexpr long kMinCarPixels = 1500;

Blob checkRun(const Shot& s, const std::string& name) {
    expectShare(s, name + ": the HUD's health bar, full", 60, 38, 160, 48, red, 0.9);
    expectShare(s, name + ": the road ahead of the car", 255, 320, 285, 340, road, 0.9);
    Blob car = largestBlob(s, kPlayTop, kPlayBottom, red);
    char detail[120];
    std::snprintf(detail, sizeof detail, "%ld red pixels around x %.0f, rows %d..%d", car.size, car.cx,
                  car.top, car.bottom);
    expect(car.size >= kMinCarPixels, name + ": the player's red car", detail);
    if (car.size >= kMinCarPixels) {
        int x = static_cast<int>(car.cx);
        expectShare(s, name + ": the road the car has just driven over", x - 40, car.bottom + 10, x + 40,
                    car.bottom + 60, road, 0.9);
    }
    return car;
}

/// On an upright screen the road fills the view: little sky, the car low, both walls beside it
/// in view and the road ahead of it reaching far up the screen.
void checkTallView(const Shot& s, const std::string& name) {
    const int w = s.w, h = s.h;
    char detail[160];
    const double skyShare = s.share(0, 0, w, h, sky);
    std::snprintf(detail, sizeof detail, "%.1f %% of the screen; at most 15 %%", skyShare * 100);
    expect(skyShare <= 0.15, name + ": the sky", detail);

    // Above the ad banner, whose orange edge is red enough to count.
    Blob car = largestBlob(s, h * 3 / 10, h * 9 / 10, red);
    std::snprintf(detail, sizeof detail, "%ld red pixels, rows %d..%d of %d", car.size, car.top, car.bottom,
                  h);
    expect(car.size >= 400, name + ": the player's car", detail);
    if (car.size < 400) return;
    const double lowest = 1.0 - static_cast<double>(car.bottom) / h;
    std::snprintf(detail, sizeof detail, "its lowest pixel %.1f %% above the bottom; at most 30 %%",
                  lowest * 100);
    expect(lowest <= 0.30, name + ": the car in the lowest 30 % of the screen", detail);

    // Across the car's middle row the road (its kerbs and walls with it) ends inside the screen.
    const int row = (car.top + car.bottom) / 2;
    int left = -1, right = -1;
    for (int x = 0; x < w; ++x)
        if (road(s.at(x, row))) {
            if (left < 0) left = x;
            right = x;
        }
    std::snprintf(detail, sizeof detail, "road and walls at x %d..%d of %d in row %d, the car at x %d..%d",
                  left, right, w, row, car.left, car.right);
    expect(left > 0 && right < w - 1 && left < car.left && right > car.right,
           name + ": both walls beside the car on screen", detail);

    // The road ahead: up the middle of the screen to where the fog melts it into the sky
    // (traffic standing on it is no sky either).
    int top = car.top;
    while (top > 0 && s.share(w * 48 / 100, top - 1, w * 52 / 100, top, sky) < 0.5) --top;
    const double reach = static_cast<double>(car.top - top) / h;
    std::snprintf(detail, sizeof detail, "from row %d up to row %d, %.1f %% of the height; needs 45 %%",
                  car.top, top, reach * 100);
    expect(reach >= 0.45, name + ": the road ahead of the car", detail);
}

/// The car held against a wall must be as whole as it was in the middle of the road: its red
/// patch, looked for in the rows the car covered there (the camera follows it along the road,
/// so it stays in those rows), keeps most of its pixels and touches neither side of the screen.
int checkWalls(const std::string& dir) {
    Shot middle, left, right;
    for (auto [shot, name] : {std::pair{&middle, "middle"}, {&left, "left"}, {&right, "right"}}) {
        std::string path = dir + "/" + name + ".png";
        if (!shot->load(path) || (shot != &middle && (shot->w != middle.w || shot->h != middle.h))) {
            std::printf("FAIL %s is missing or not the size of middle.png\n", path.c_str());
            return 1;
        }
    }
    const int w = middle.w, h = middle.h;
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    // Below the horizon, where the red barns of the side grounds seldom reach; above the banner
    // and its orange edge (a sixth of a landscape screen's height, as tall as it is upright).
    Blob mid = largestBlob(middle, h * 45 / 100, h * 82 / 100, red);
    char detail[160];
    std::snprintf(detail, sizeof detail, "%ld red pixels around x %.0f, rows %d..%d", mid.size, mid.cx,
                  mid.top, mid.bottom);
    expect(mid.size >= 400 && std::abs(mid.cx - w / 2.0) < w / 10.0, size + " middle: the car in the middle",
           detail);
    if (mid.size < 400) return 1;
    if (h > w) checkTallView(middle, size + " middle");

    const int rowsFrom = std::max(0, mid.top - (mid.bottom - mid.top)), rowsTo = std::min(h, mid.bottom + 20);
    for (auto [shot, name, sign] : {std::tuple{&left, "left", -1}, {&right, "right", 1}}) {
        Blob car = largestBlob(*shot, rowsFrom, rowsTo, red);
        std::snprintf(detail, sizeof detail, "%ld red pixels (%ld in the middle) at x %d..%d of %d", car.size,
                      mid.size, car.left, car.right, w);
        const bool aside = (car.cx - mid.cx) * sign > 1.5 * (mid.right - mid.left);
        expect(aside && car.size >= mid.size * 3 / 4 && car.left > 0 && car.right < w - 1,
               size + " " + name + ": the car against the " + name + " wall, wholly on screen", detail);
    }
    std::printf("%s: %d check(s) failed\n", failures ? "FAILED" : "passed", failures);
    return failures ? 1 : 0;
}

/// A car that burns on the game-over screen is a shaded wreck under its fire, never a flat slab:
/// no patch of near-black in the play area as large as a quarter of the player's car.
void checkNoDarkQuad(const Shot& s, const std::string& name) {
    Blob dark = largestBlob(s, kPlayTop, kPlayBottom, nearBlack);
    char detail[160];
    std::snprintf(detail, sizeof detail, "%ld near-black pixels at x %d..%d, rows %d..%d; fewer than %ld",
                  dark.size, dark.left, dark.right, dark.top, dark.bottom, kMinCarPixels / 4);
    expect(dark.size < kMinCarPixels / 4, name + ": no solid dark quad where a car burns", detail);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--walls") return checkWalls(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: %s DIR (with title.png, run0.png, run.png and gameover.png)\n"
                     "       %s --walls DIR (with middle.png, left.png and right.png)\n",
                     argv[0], argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    Shot title, run0, run, over;
    for (auto [shot, name] :
         {std::pair{&title, "title"}, {&run0, "run0"}, {&run, "run"}, {&over, "gameover"}}) {
        std::string path = dir + "/" + name + ".png";
        if (!shot->load(path) || shot->w != 540 || shot->h != 960) {
            std::printf("FAIL %s is missing or not 540 x 960\n", path.c_str());
            return 1;
        }
    }

    // The title menu: the name large in the upper third, the round Play button, the road.
    expectShare(title, "title: the game's name in gold", 90, 175, 450, 250, gold, 0.2);
    expectShare(title, "title: the Play button", 195, 450, 215, 470, green, 0.9);
    expectShare(title, "title: the road ahead of the car", 250, 600, 290, 640, road, 0.9);

    // The run: the HUD, the road, and the car, which holding the left half steers left.
    Blob straight = checkRun(run0, "run0");
    Blob steered = checkRun(run, "run");
    char detail[120];
    std::snprintf(detail, sizeof detail, "x %.0f on the first run frame", straight.cx);
    expect(std::abs(straight.cx - 270) < 40, "run0: the car starts in the middle", detail);
    std::snprintf(detail, sizeof detail, "x %.0f after a second of steering, %.0f before", steered.cx,
                  straight.cx);
    expect(steered.cx < straight.cx - 40, "run: holding the left half moved the car left", detail);

    // Game over: the Restart button where Play was, the gift button, the best score; no HUD.
    expectShare(over, "gameover: the Restart button", 195, 450, 215, 470, green, 0.9);
    expectShare(over, "gameover: the Gift button", 128, 605, 168, 625, gold, 0.9);
    expectShare(over, "gameover: the best score's text", 150, 326, 390, 356, white, 0.08);
    expect(over.share(60, 38, 160, 48, red) < 0.2, "gameover: the HUD's health bar is gone",
           "the run's HUD must not show on the menu");
    checkNoDarkQuad(over, "gameover");

    std::printf("%s: %d check(s) failed\n", failures ? "FAILED" : "passed", failures);
    return failures ? 1 : 0;
}
