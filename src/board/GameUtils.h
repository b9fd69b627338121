#pragma once
// Build-time switches of the game.
namespace tarnel::GameUtils {

// Development builds force the mine sooner. Set by defining TARNEL_DEVELOPMENT_BUILD.
#ifdef TARNEL_DEVELOPMENT_BUILD
inline constexpr bool IsDevelopmentBuild = true;
#else
inline constexpr bool IsDevelopmentBuild = false;
#endif

}  // namespace tarnel::GameUtils
