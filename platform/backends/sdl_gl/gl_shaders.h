// Sources of the renderer's shader programs (GLSL ES 3.00), written for this game:
//   lit       vertex colour x _Color, a warm key light from above-front with a soft shadow map,
//             hemisphere ambient (sky above, warm floor bounce below)
//   unlit     vertex colour x _Color
//   depth     shadow-map pass
//   ui        textured, tinted triangles: UI images, text, sprites, particles, trails
//   ui flat   the same in plain colour (no texture to look up)
//   spotlight darkening overlay with a soft circular hole (_Color, _Center, _Radius, _Softness)
#pragma once

namespace kh::gl::shaders {

extern const char* kMeshVertex;
extern const char* kLitFragment;
extern const char* kUnlitFragment;
extern const char* kFloorDirtFragment;
extern const char* kDepthVertex;
extern const char* kDepthFragment;
extern const char* kUiVertex;
extern const char* kUiFragment;
extern const char* kUiClipFragment;
extern const char* kUiFlatFragment;
extern const char* kRingCopyFragment;
extern const char* kUiFlatClipFragment;
extern const char* kSpotlightFragment;

}  // namespace kh::gl::shaders
