#pragma once
// One tab at a time: the page holds a Web Lock on the store (index.html), and the tab that
// loses it to a "Play here" in another tab saves, stops and never writes the store again, so
// that two tabs never overwrite each other's progress.

namespace weave {
class World;
class WebBackend;
}  // namespace weave

class TabHandOver {
public:
    TabHandOver(weave::World& world, weave::WebBackend& backend);
    /// Another tab took the game: save unless `save` is false, then stop for good.
    void handOver(bool save);

private:
    weave::World& world_;
    weave::WebBackend& backend_;
};
