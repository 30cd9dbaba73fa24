#include "platform/backends/sdl_gl/gl_shaders.h"

namespace kh::gl::shaders {

const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadow;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vec4 s = uShadowMatrix * world;
  vShadow = s.xyz / s.w;
  gl_Position = uViewProjection * world;
}
)";

// The key light comes from above and in front of the viewer, so shadows fall up the screen and
// slightly aside, which reads as depth from a top-down camera. The shadow map is sampled with
// hardware comparison and a small rotated-grid kernel: soft edges for few taps.
const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDirection;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uShadowStrength;  // 0 no shadows
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Shadow(float ndl) {
  if (uShadowStrength <= 0.0) return 1.0;
  vec3 s = vShadow;
  if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  float bias = mix(0.0025, 0.0008, ndl);
  float z = s.z - bias;
  // Four bilinear comparisons on a rotated grid: each already blends four texels.
  vec2 t = uShadowTexel;
  float sum = texture(uShadowMap, vec3(s.xy + vec2(-0.4, 1.2) * t, z));
  sum += texture(uShadowMap, vec3(s.xy + vec2(1.2, 0.4) * t, z));
  sum += texture(uShadowMap, vec3(s.xy + vec2(0.4, -1.2) * t, z));
  sum += texture(uShadowMap, vec3(s.xy + vec2(-1.2, -0.4) * t, z));
  return mix(1.0, sum * 0.25, uShadowStrength);
}

void main() {
  vec4 base = vColor * uColor;
  vec3 n = normalize(vNormal);
  float ndl = dot(n, uLightDirection);
  // Wrapped diffuse keeps the sides of furniture from going flat black.
  float diffuse = clamp((ndl + 0.15) / 1.15, 0.0, 1.0);
  float lit = diffuse * Shadow(max(ndl, 0.0));
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  fragColor = vec4(base.rgb * (ambient + uLightColor * lit), base.a);
}
)";

const char* kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;
in vec3 vWorld;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vColor * uColor; }
)";

// Grime over a floor, drawn blended just above it. The vertex colour's red channel is how dirty
// the floor is there (1 dirty, 0 clean); the grime is broken up by two octaves of value noise
// on the world's x-z plane, so it reads as smudges rather than a flat film. _Color gives the
// grime's colour and, in its alpha, its strongest cover.
const char* kFloorDirtFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;
in vec3 vWorld;
uniform vec4 uColor;
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
  float dirt = clamp(vColor.r, 0.0, 1.0);
  vec2 p = vWorld.xz;
  // The second octave on turned axes, so the smudges line up with no grid.
  vec2 q = mat2(0.8, -0.6, 0.6, 0.8) * p;
  float n = 0.62 * Noise(p * 1.9) + 0.38 * Noise(q * 5.3 + 3.1);
  float cover = dirt * smoothstep(0.3, 0.8, n) * uColor.a;
  fragColor = vec4(uColor.rgb * (0.75 + 0.5 * n), cover);
}
)";

const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Plain colour: an image without a sprite, or the part of one whose texels are all alike (a
// panel's middle). A software rasteriser pays more for a filtered texture lookup than for all
// the rest of a UI pixel.
const char* kUiFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kUiFlatClipFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  if (vColor.a < 0.01) discard;
  fragColor = vColor;
}
)";

// Mask shapes: nearly transparent pixels are not part of the shape.
const char* kUiClipFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  if (c.a < 0.01) discard;
  fragColor = c;
}
)";

// The kept 3D picture copied into the frame pixel for pixel: frame pixel p is layer pixel
// p + uOffset where the ring wraps it (uOffset is in [0, size), so nothing is negative). Whole
// texels by number, so no precision of a texture coordinate can pick a neighbour.
const char* kRingCopyFragment = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D uTexture;
uniform ivec2 uOffset;
out vec4 fragColor;
void main() {
  ivec2 size = textureSize(uTexture, 0);
  fragColor = texelFetch(uTexture, (ivec2(gl_FragCoord.xy) + uOffset) % size, 0);
}
)";

// The hole's centre and radius are in the overlay's canvas units with (0, 0) at the overlay's
// centre; in normalised mode the centre is a 0..1 position across the overlay instead, while the
// radius and softness stay in canvas units. vUv runs 0..1 across the overlay rectangle.
const char* kSpotlightFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform vec4 _Center;
uniform float _Radius;
uniform float _Softness;
uniform vec2 uRectSize;
uniform float uNormalizedCenter;
out vec4 fragColor;
void main() {
  vec2 local = (vUv - 0.5) * uRectSize;
  vec2 center = uNormalizedCenter > 0.5 ? (_Center.xy - 0.5) * uRectSize : _Center.xy;
  float d = length(local - center);
  float soft = max(_Softness, 0.0001);
  float t = clamp((d - _Radius) / soft, 0.0, 1.0);
  float darkness = t * t * (3.0 - 2.0 * t);
  fragColor = vec4(_Color.rgb * vColor.rgb, _Color.a * vColor.a * darkness);
}
)";


}  // namespace kh::gl::shaders
