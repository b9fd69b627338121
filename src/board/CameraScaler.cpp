/*
 * Derives the camera's half height from the screen's shape; a reported size is applied at once,
 * and NextUpdate asks for a frame just while one is pending.
 */
#include "board/CameraScaler.h"

#include <algorithm>

namespace tarnel {

void CameraScaler::SetScreenSize(int width, int height) {
    _screenWidth = width;
    _screenHeight = height;
    Update(0);
}

engine::Due CameraScaler::NextUpdate() const {
    const bool changed =
        _screenWidth != m_CurrentScreenWidth || _screenHeight != m_CurrentScreenHeight;
    return changed ? engine::Due::Now() : engine::Due::Never();
}

void CameraScaler::Update(float) {
    if (_screenWidth == m_CurrentScreenWidth && _screenHeight == m_CurrentScreenHeight) return;
    m_CurrentScreenWidth = _screenWidth;
    m_CurrentScreenHeight = _screenHeight;
    // An unusable size is noted as handled but leaves the camera as it was.
    if (_screenWidth <= 0 || _screenHeight <= 0) return;
    const float aspect = std::clamp(Aspect(), MinCameraAspect, MaxCameraAspect);
    // At 1080 by 1920 the aspect is 0.5625, so width 5 gives 5 / 0.5625 * 0.5, about 4.44.
    _orthographicSize = CameraTargetWidth / aspect * 0.5f;
}

float CameraScaler::Aspect() const {
    return _screenHeight > 0 ? static_cast<float>(_screenWidth) / static_cast<float>(_screenHeight)
                             : 0;
}

float CameraScaler::CameraWidth() const {
    return CameraHeight() * Aspect();
}

}  // namespace tarnel
