#pragma once
// What the VAST network needs of the page it plays in: the publisher's ad configuration,
// loads of ad tags, and a video or a display frame over the game. The browser build has the
// real one (app/web/WebAdPage); tests use a scripted one.
//
// Every load carries a ticket that the network chose; the page answers with the same ticket
// through VastAdNetwork::pageEvent, later, never inside the call that asked.

#include <string>

namespace QuillonGames {

class AdPage {
public:
    enum class Kind { Banner, Interstitial, Rewarded };
    /// Whether the publisher's configuration names an ad tag for a unit.
    enum class Serving {
        Unknown,  ///< the configuration has not arrived yet
        House,    ///< no tag for the unit: the game's own house ads stand in
        Tag,      ///< the unit is served from the publisher's ad tag
    };

    virtual ~AdPage() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual Serving serves(const std::string& unitId) const = 0;
    /// Fetches the unit's tag; a banner is shown as soon as it has loaded.
    virtual void load(int ticket, Kind kind, const std::string& unitId) = 0;
    /// Plays the loaded video of `ticket` over the game.
    virtual void show(int ticket) = 0;
    /// Takes a banner out of sight; it stays loaded.
    virtual void hide(int ticket) = 0;
    /// Forgets the ad of `ticket`, loaded or not, and takes it off the screen.
    virtual void drop(int ticket) = 0;
};

}  // namespace QuillonGames
