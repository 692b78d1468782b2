// The terrain, drawn in patches that grow coarser with distance. Its light from the sun and the
// sky comes per pixel from the terrain's light texture (the full surface's shading, worked out
// once), so a far patch looks as the whole surface would; point lights and fog, which vary
// slowly, are worked out per vertex and folded into a tint and an addition.
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;

uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform vec4 u_PointPos[4];
uniform vec3 u_PointColor[4];
uniform int u_PointCount;
uniform vec4 u_Fog;
uniform vec3 u_FogColor;
uniform vec4 _MainColor;
uniform sampler2D u_TerrainLight;

out vec2 v_Uv;    // in the light texture, one texel a sample
out vec3 v_Tint;  // what the light texture is multiplied by
out vec3 v_Add;   // what is added: the point lights' share and the fog's colour

void main() {
  mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
  vec3 world = (model * vec4(a_Position, 1.0)).xyz;
  vec2 texels = vec2(textureSize(u_TerrainLight, 0));
  v_Uv = (a_Uv * (texels - 1.0) + 0.5) / texels;
  // Point lights (flashes, fires) light the ground as if it were level: they reach a few
  // metres, where the ground is near enough flat.
  vec3 point = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= u_PointCount) break;
    vec3 d = u_PointPos[i].xyz - world;
    float dist = length(d);
    float fade = clamp(1.0 - dist / u_PointPos[i].w, 0.0, 1.0);
    point += u_PointColor[i] * max(d.y / max(dist, 1e-4), 0.0) * fade * fade;
  }
  float eyeDistance = length(u_CameraPos - world);
  float fog =
      u_Fog.z > 0.5 ? clamp((eyeDistance - u_Fog.x) / (u_Fog.y - u_Fog.x), 0.0, 1.0) : 0.0;
  // The texture holds half the light, to keep bright sun within its range.
  v_Tint = _MainColor.rgb * 2.0 * (1.0 - fog);
  v_Add = _MainColor.rgb * point * (1.0 - fog) + u_FogColor * fog;
  gl_Position = u_ViewProj * vec4(world, 1.0);
}
