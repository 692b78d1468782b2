// Scales the scene target to the window; with HDR, tone maps it (ACES fit) first.
in vec2 v_Uv;

uniform sampler2D _MainTex;
uniform float u_ToneMap;

out vec4 o_Color;

void main() {
  vec3 c = texture(_MainTex, v_Uv).rgb;
  if (u_ToneMap > 0.5) {
    c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
  }
  o_Color = vec4(c, 1.0);
}
