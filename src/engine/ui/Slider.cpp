/*
 * Turns a requested value or a click into one stored value, then updates the fill and tells
 * listeners. Changes to the value go through Set, which clamps first; a click is mapped to 0..1
 * along the local rect and takes the same route.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"

namespace engine {

float Slider::Clamp(float value) const {
    // The limits may be given in reverse, but std::clamp needs them ordered. With minValue 10 and
    // maxValue 0, a value of 12 becomes 10, and 7.5 normalizes to 0.25.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    if (value == _value) return;
    _value = value;
    UpdateFill();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetFillRect(Node* fill) {
    _fillRect = NodeHandle(fill);
    UpdateFill();
}

void Slider::UpdateFill() {
    Node* fill = _fillRect.Get();
    if (!fill) return;
    float t = NormalizedValue();
    if (auto* image = fill->GetComponent<Image>())
        image->fillAmount = t;
    else
        fill->SetSize({GetNode()->Size().x * t, fill->Size().y});
}

void Slider::OnClick(Vec2 canvasPoint) {
    Affine2 toLocal;
    if (!GetNode()->WorldMatrix().Invert(toLocal)) return;
    Rect r = GetNode()->LocalRect();
    if (r.w <= 0) return;
    SetNormalizedValue((toLocal.Apply(canvasPoint).x - r.x) / r.w);
}

}  // namespace engine
