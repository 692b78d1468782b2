// Texture times material and vertex colour; fog still applies.
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;

uniform vec4 _MainColor;
uniform sampler2D _MainTex;
uniform vec3 u_CameraPos;
uniform vec4 u_Fog;
uniform vec3 u_FogColor;

out vec4 o_Color;

void main() {
  vec4 color = texture(_MainTex, v_Uv) * _MainColor * v_Color;
  if (u_Fog.z > 0.5) {
    float f = clamp((length(u_CameraPos - v_World) - u_Fog.x) / (u_Fog.y - u_Fog.x), 0.0, 1.0);
    color.rgb = mix(color.rgb, u_FogColor, f);
  }
  o_Color = color;
}
