#pragma once
// A value in [minValue, maxValue], shown by a fill node: its Image's
// fillAmount follows the value, or, when it has no Image, its width does
// (give such a fill node pivot x 0 at the slider's left edge). A click sets
// the value from where it lands along the slider. Set the range before the
// value: changing the range does not re-clamp it.
#include "engine/scene/Node.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Slider : public Clickable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Signal<float> onValueChanged;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value's place in the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + t * (maxValue - minValue)); }

    void SetFillRect(Node* fill);
    Node* GetFillRect() const { return _fillRect.Get(); }

  protected:
    void OnClick(Vec2 canvasPoint) override;

  private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateFill();

    float _value = 0;
    NodeHandle _fillRect;
};

}  // namespace engine
