// Lit meshes, drawn instanced (one model matrix per instance). Light is worked out per vertex:
// the game's models are low-poly and phone GPUs are short of fragment time. For the same
// reason everything but the texture is folded in here, fog included: the fragment multiplies
// the texture by one colour and adds another.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;

uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform vec3 u_SunDir;
uniform vec3 u_SunColor;
uniform vec3 u_Ambient;
uniform vec3 u_Ground;
uniform vec4 u_PointPos[4];
uniform vec3 u_PointColor[4];
uniform int u_PointCount;
uniform vec4 u_Fog;
uniform vec3 u_FogColor;
uniform vec4 _MainColor;
uniform vec4 _EmissionColor;
uniform float _Glossiness;

out vec2 v_Uv;
out vec4 v_Tint;  // what the texture is multiplied by: albedo times light, faded by the fog
out vec3 v_Add;   // what is added: highlight and emission, faded, and the fog's own colour

void main() {
  mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
  vec3 world = (model * vec4(a_Position, 1.0)).xyz;
  vec3 n = normalize(mat3(model) * a_Normal);
  vec3 toSun = -normalize(u_SunDir);
  float sun = max(dot(n, toSun), 0.0);
  // Hemispheric ambient: the ground's colour from below, the sky's from above.
  vec3 light = mix(u_Ground * u_Ambient * 1.4, u_Ambient, n.y * 0.5 + 0.5) + u_SunColor * sun;
  for (int i = 0; i < 4; ++i) {
    if (i >= u_PointCount) break;
    vec3 d = u_PointPos[i].xyz - world;
    float dist = length(d);
    float fade = clamp(1.0 - dist / u_PointPos[i].w, 0.0, 1.0);
    light += u_PointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fade * fade;
  }
  vec3 toEye = u_CameraPos - world;
  float eyeDistance = length(toEye);
  vec3 specular = vec3(0.0);
  if (_Glossiness > 0.0 && sun > 0.0) {
    vec3 h = normalize(toSun + toEye / max(eyeDistance, 1e-4));
    specular = u_SunColor * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * _Glossiness) * _Glossiness;
  }
  float fog =
      u_Fog.z > 0.5 ? clamp((eyeDistance - u_Fog.x) / (u_Fog.y - u_Fog.x), 0.0, 1.0) : 0.0;
  vec4 albedo = _MainColor * a_Color;
  v_Tint = vec4(albedo.rgb * light * (1.0 - fog), albedo.a);
  v_Add = (specular + _EmissionColor.rgb) * (1.0 - fog) + u_FogColor * fog;
  v_Uv = a_Uv;
  gl_Position = u_ViewProj * vec4(world, 1.0);
}
