// The file form, apart so that a build that never reads or writes one (the web) links no stdio file code.

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/RunRecording.h"

namespace weave {

namespace {

constexpr char kMagic[4] = {'W', 'V', 'R', 'P'};
// load accepts only this exact number, and the fields carry no tags, so a change to their order or
// width needs a new one.
constexpr uint32_t kVersion = 3;
/// Bounds a file may claim, so that a damaged count cannot ask for gigabytes.
constexpr uint32_t kMaxFrames = 24u * 3600u * 240u;
// One ceiling shared by the marks, events, seeds and clicks, each counted separately.
constexpr uint32_t kMaxEvents = 16u * 1024u * 1024u;
constexpr uint32_t kMaxText = 1u << 20;
constexpr uint32_t kMaxExtras = 4096;

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Failure is sticky: after one short write nothing more is written, so save can emit all its
// fields and test ok() once at the end.
class Writer {
public:
    explicit Writer(std::FILE* f) : f_(f) {}
    void bytes(const void* p, size_t n) { ok_ = ok_ && std::fwrite(p, 1, n, f_) == n; }
    void u32(uint32_t v) {
        // Shifting the bytes out fixes their order whatever the host's own: 0x01020304 is written
        // as 04 03 02 01.
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        bytes(b, 4);
    }
    void u64(uint64_t v) {
        u32(static_cast<uint32_t>(v));
        u32(static_cast<uint32_t>(v >> 32));
    }
    void f32(float v) {
        uint32_t u;
        // Copies the bit pattern, so the value comes back exactly, with no rounding through text.
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void f64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        u64(u);
    }
    void text(const std::string& s) {
        // The length goes first because no terminator is written, so a string may contain zero
        // bytes.
        u32(static_cast<uint32_t>(s.size()));
        bytes(s.data(), s.size());
    }
    void event(const Input::Event& e) {
        u32(static_cast<uint32_t>(e.kind));
        f32(e.pos.x);
        f32(e.pos.y);
    }
    bool ok() const { return ok_; }

private:
    std::FILE* f_;
    bool ok_ = true;
};

// Mirrors Writer, with the same sticky failure: after a short read the file is no longer touched
// and later numbers come out as 0, so callers may read on and check ok() later.
class Reader {
public:
    explicit Reader(std::FILE* f) : f_(f) {}
    bool bytes(void* p, size_t n) { return ok_ = ok_ && std::fread(p, 1, n, f_) == n; }
    uint32_t u32() {
        unsigned char b[4] = {};
        bytes(b, 4);
        return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
               static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    }
    uint64_t u64() {
        // The low half is read in a statement of its own because the operands of | have no fixed
        // order of evaluation.
        uint64_t lo = u32();
        return lo | static_cast<uint64_t>(u32()) << 32;
    }
    float f32() {
        uint32_t u = u32();
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    double f64() {
        uint64_t u = u64();
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    /// A count no larger than `max`; a larger one fails the read.
    uint32_t count(uint32_t max) {
        uint32_t n = u32();
        if (n > max) ok_ = false;
        // Giving 0 on failure keeps the caller's resize small and its loop empty.
        return ok_ ? n : 0;
    }
    void text(std::string& s, uint32_t max) {
        s.resize(count(max));
        if (!s.empty()) bytes(s.data(), s.size());
    }
    Input::Event event() {
        uint32_t kind = u32();
        // An unknown kind only sets the failure flag; the caller's loop runs on and load rejects
        // the whole file at its last check.
        if (kind > static_cast<uint32_t>(Input::Kind::Tap)) ok_ = false;
        float x = f32();
        float y = f32();
        return {static_cast<Input::Kind>(kind), {x, y}};
    }
    bool ok() const { return ok_; }

private:
    std::FILE* f_;
    bool ok_ = true;
};

}  // namespace

bool RunRecording::save(const std::string& path, std::string& error) const {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    Writer w(f.get());
    w.bytes(kMagic, 4);
    w.u32(kVersion);
    w.text(scene);
    for (uint32_t r : random) w.u32(r);
    w.f64(time);
    w.f64(realtime);
    w.f64(physicsRemainder);
    w.u32(static_cast<uint32_t>(screenWidth));
    w.u32(static_cast<uint32_t>(screenHeight));
    // Two flags share one word: a held pointer in a run that began paused gives 3.
    w.u32((pointerHeld ? 1u : 0u) | (startPaused ? 2u : 0u));
    w.f32(pointerPosition.x);
    w.f32(pointerPosition.y);
    w.u32(static_cast<uint32_t>(carriedEvents.size()));
    for (const Input::Event& e : carriedEvents) w.event(e);
    w.text(prefs);
    w.u32(static_cast<uint32_t>(extras.size()));
    for (double v : extras) w.f64(v);
    w.u32(static_cast<uint32_t>(frames.size()));
    for (float dt : frames) w.f32(dt);
    w.u32(static_cast<uint32_t>(marks.size()));
    for (const Mark& m : marks) {
        w.u32(m.frame);
        w.f32(m.value);
        // Count in the low 16 bits, kind above them: an Events mark (kind 2) with 3 events becomes
        // 0x20003.
        w.u32(static_cast<uint32_t>(m.count) | static_cast<uint32_t>(m.kind) << 16);
    }
    w.u32(static_cast<uint32_t>(moves.size()));
    for (const Move& m : moves) {
        w.u32(m.frame);
        w.f32(m.position.x);
        w.f32(m.position.y);
    }
    w.u32(static_cast<uint32_t>(events.size()));
    for (const Input::Event& e : events) w.event(e);
    w.u32(static_cast<uint32_t>(seeds.size()));
    for (int32_t s : seeds) w.u32(static_cast<uint32_t>(s));
    w.u32(static_cast<uint32_t>(clicks.size()));
    for (const Click& c : clicks) {
        w.u32(c.frame);
        w.text(c.button);
    }
    w.u32(complete ? 1 : 0);
    // Flushing here brings out errors of writes still in the buffer, such as a full disk; the
    // closer ignores what fclose returns.
    if (!w.ok() || std::fflush(f.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool RunRecording::load(const std::string& path, std::string& error) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    // Comes after the open, so a file that cannot be opened leaves the current recording as it
    // was.
    clear();
    Reader r(f.get());
    char magic[4] = {};
    r.bytes(magic, 4);
    // The order matters: the version is read only once the magic word has matched.
    if (!r.ok() || std::memcmp(magic, kMagic, 4) != 0 || r.u32() != kVersion) {
        error = path + " is not a recording of this version";
        return false;
    }
    r.text(scene, 256);
    for (uint32_t& v : random) v = r.u32();
    time = r.f64();
    realtime = r.f64();
    physicsRemainder = r.f64();
    screenWidth = static_cast<int>(r.count(1u << 16));
    screenHeight = static_cast<int>(r.count(1u << 16));
    const uint32_t flags = r.u32();
    pointerHeld = (flags & 1u) != 0;
    startPaused = (flags & 2u) != 0;
    pointerPosition.x = r.f32();
    pointerPosition.y = r.f32();
    carriedEvents.resize(r.count(1024));
    for (Input::Event& e : carriedEvents) e = r.event();
    r.text(prefs, kMaxText);
    extras.resize(r.count(kMaxExtras));
    for (double& v : extras) v = r.f64();
    frames.resize(r.count(kMaxFrames));
    for (float& dt : frames) dt = r.f32();
    marks.resize(r.count(kMaxEvents));
    size_t eventsClaimed = 0;
    // Equal frame numbers pass, since one frame may carry several marks; only a step backwards is
    // refused.
    uint32_t lastFrame = 0;
    for (Mark& m : marks) {
        m.frame = r.u32();
        m.value = r.f32();
        const uint32_t packed = r.u32();
        m.count = static_cast<uint16_t>(packed & 0xFFFFu);
        const uint32_t kind = packed >> 16;
        // In frame order, of a known kind, within the frames.
        if (kind > static_cast<uint32_t>(Mark::Kind::Events) || m.frame < lastFrame ||
            m.frame >= frames.size())
            return damaged(path, error);
        m.kind = static_cast<Mark::Kind>(kind);
        lastFrame = m.frame;
        // Marks hold counts, not positions in the event list, so their sum has to match its
        // length: counts of 3 and 2 need exactly 5 events.
        if (m.kind == Mark::Kind::Events) eventsClaimed += m.count;
    }
    moves.resize(r.count(kMaxFrames));
    // Moves are ordered among themselves, independently of the marks, so the check starts again
    // from 0.
    lastFrame = 0;
    for (Move& m : moves) {
        m.frame = r.u32();
        m.position.x = r.f32();
        m.position.y = r.f32();
        if (m.frame < lastFrame || m.frame >= frames.size()) return damaged(path, error);
        lastFrame = m.frame;
    }
    events.resize(r.count(kMaxEvents));
    for (Input::Event& e : events) e = r.event();
    seeds.resize(r.count(kMaxEvents));
    for (int32_t& s : seeds) s = static_cast<int32_t>(r.u32());
    clicks.resize(r.count(kMaxEvents));
    for (Click& c : clicks) {
        c.frame = r.u32();
        r.text(c.button, 256);
    }
    complete = r.u32() != 0;
    // Catches what the loops let through: a short read, an oversized count, an unknown event kind,
    // or events that no mark accounts for.
    if (!r.ok() || eventsClaimed != events.size()) return damaged(path, error);
    return true;
}

// Returns false in every case so load can leave in one statement, and empties the lists so that a
// half-read run is not kept.
bool RunRecording::damaged(const std::string& path, std::string& error) {
    error = path + " is cut short or damaged";
    clear();
    return false;
}

}  // namespace weave
