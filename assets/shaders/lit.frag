// Albedo (texture, material and vertex colour) times the vertex's light, then fog.
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_Light;
in vec3 v_Specular;
in float v_Fog;

uniform vec4 _MainColor;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform vec3 u_FogColor;

out vec4 o_Color;

void main() {
  vec4 albedo = texture(_MainTex, v_Uv) * _MainColor * v_Color;
  vec3 color = albedo.rgb * v_Light + v_Specular + _EmissionColor.rgb;
  o_Color = vec4(mix(color, u_FogColor, v_Fog), albedo.a);
}
