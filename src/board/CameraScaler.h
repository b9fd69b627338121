#pragma once
// Keeps the visible world width fixed for any screen aspect up to the
// maximum: the camera's orthographic size (half its height) follows the
// screen. The window shell reports the screen size.
#include "engine/scene/Component.h"

namespace tarnel {

class CameraScaler : public engine::Component {
  public:
    void Update(float dt) override;
    engine::Due NextUpdate() const override;
    // Recomputes the size when the screen changed since the last call.
    void SetScreenSize(int width, int height);

    float OrthographicSize() const { return _orthographicSize; }
    float CameraHeight() const { return 2 * _orthographicSize; }
    float CameraWidth() const;

    float CameraTargetWidth = 5;
    float MaxCameraAspect = 1;
    float MinCameraAspect = 0;

  private:
    float Aspect() const;

    int m_CurrentScreenWidth = -1;
    int m_CurrentScreenHeight = -1;
    int _screenWidth = -1;
    int _screenHeight = -1;
    float _orthographicSize = 0;
};

}  // namespace tarnel
