#pragma once
// The character screen's carousel: clones of the roster stand in a row along world x with
// the current one at a fixed centre point, turning slowly. A sideways drag slides the row;
// on release it glides so that the character nearest the centre stands on it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace weave {
class Button;
class Label3D;
class SceneObject;
class Transform;
}  // namespace weave

class CharacterScroller : public weave::ComponentOf<CharacterScroller> {
public:
    /// World units along x between neighbouring characters.
    float spaceBetweenCharacters = 10;
    /// Sideways pointer travel before the row moves, in the layout's units (1080 across the
    /// screen's shorter side, whatever its pixels), as every pointer distance here is.
    float thresholdX = 5;
    /// Degrees per second about the vertical axis.
    float rotatingSpeed = 50;
    /// Seconds of one snap.
    float snappingTime = 0.3f;
    /// Factor from pointer speed to row speed.
    float scrollingSpeed = 0.25f;
    weave::Color lockedColor = weave::Color::black();
    weave::Color unlockColor = weave::Color::white();
    weave::Link<weave::Label3D> totalCoinsTxt{this};
    weave::Link<weave::Label3D> characterPriceTxt{this};
    weave::Link<weave::SceneObject> characterPriceUI{this};
    weave::Link<weave::Button> selectButon{this};
    weave::Link<weave::Button> unlockButton{this};
    /// Where the current character stands.
    weave::Vec3 characterPosition;
    /// Rest orientation of every character, Euler degrees.
    weave::Vec3 originalAngles;

    // --- working state ------------------------------------------------------------------------
    /// The clones, in roster order.
    weave::Linked<std::vector<weave::Ref<weave::SceneObject>>> listCharacter{this};
    weave::Link<weave::SceneObject> currentCharacter{this};
    weave::Link<weave::SceneObject> lastCurrentCharacter{this};
    /// The turning routine last started; invalid when none.
    weave::RoutineHandle rotateCR;
    /// Pointer positions, screen pixels.
    weave::Vec3 firstPos, currentPos;
    /// Game time, seconds, at those positions.
    float firstTime = 0, currentTime = 0;
    bool isCurrentCharRotating = false;
    bool isMoving = false;

    void UnlockBtn();
    void SelectBtn();
    void BackBtn();

    weave::SceneObject* GetNearestCharacter();
    void MoveAndScaleCharacter(weave::Transform& charTrans, weave::Vec3 moveVector);
    void StartRotateCurrentCharacter();
    void StopRotateCurrentCharacter(bool isResetRotation);
    weave::Routine SnappingAndRotating(float snapDistance);
    weave::Routine RotatingCharacter(weave::Transform* charTrans);
    weave::Routine ResetingCharRotation(weave::Transform* charTrans);

    void Start() override;
    void Update() override;

private:
    void setUpRow();
    void followPointer();
    void refreshPrice();
    void refreshButtons();
    void moveRow(weave::Vec3 moveVector);
    bool isUnlocked(const weave::SceneObject& character) const;
    void tint(weave::SceneObject& character, weave::Color color);
};
