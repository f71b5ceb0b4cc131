#pragma once
// Makes its button act the moment a press lands on it instead of at the release: a pause
// button must stop the run before the same press can steer the car under it. It runs right
// after the event system, ahead of the vehicle.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

namespace weave {
class Button;
}

class ClickOnPress : public weave::ComponentOf<ClickOnPress> {
public:
    weave::Link<weave::Button> button{this};

    int executionOrder() const override { return -999; }
    void Update() override;
};
