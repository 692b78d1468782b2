// _Soft 1: a round, soft-edged particle instead of the texture's square.
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_World;

uniform vec4 _MainColor;
uniform sampler2D _MainTex;
uniform float _Soft;
uniform vec3 u_CameraPos;
uniform vec4 u_Fog;
uniform vec3 u_FogColor;

out vec4 o_Color;

void main() {
  vec4 color = texture(_MainTex, v_Uv) * _MainColor * v_Color;
  if (_Soft > 0.5) {
    float r = length(v_Uv - vec2(0.5)) * 2.0;
    color.a *= clamp(1.0 - r * r, 0.0, 1.0);
  }
  if (color.a < 0.004) discard;
  if (u_Fog.z > 0.5) {
    float f = clamp((length(u_CameraPos - v_World) - u_Fog.x) / (u_Fog.y - u_Fog.x), 0.0, 1.0);
    color.rgb = mix(color.rgb, u_FogColor, f);
  }
  o_Color = color;
}
