// A far stand-in: one of a strip of pictures of a mesh (the colour's red says where it starts,
// green how wide it is), cut out where it is empty, in the fog of where it stands.
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_World;

uniform sampler2D _MainTex;
uniform vec3 u_CameraPos;
uniform vec4 u_Fog;
uniform vec3 u_FogColor;

out vec4 o_Color;

void main() {
  vec4 texel = texture(_MainTex, vec2(v_Color.r + v_Uv.x * v_Color.g, v_Uv.y));
  if (texel.a < 0.5) discard;
  float fog = u_Fog.z > 0.5
                  ? clamp((length(u_CameraPos - v_World) - u_Fog.x) / (u_Fog.y - u_Fog.x), 0.0, 1.0)
                  : 0.0;
  o_Color = vec4(mix(texel.rgb, u_FogColor, fog), 1.0);
}
