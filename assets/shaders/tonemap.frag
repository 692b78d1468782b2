// Scales the float scene target to the window and tone maps it (a fit of ACES).
in vec2 v_Uv;

uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
  vec3 c = texture(_MainTex, v_Uv).rgb;
  o_Color = vec4(clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0), 1.0);
}
