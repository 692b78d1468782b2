// A gradient from the ground colour through the horizon to the zenith, with a sun glow.
in vec3 v_Direction;

uniform vec3 u_SkyTop;
uniform vec3 u_SkyHorizon;
uniform vec3 u_Ground;
uniform vec3 u_SunDir;
uniform vec3 u_SunColor;

out vec4 o_Color;

void main() {
  vec3 d = normalize(v_Direction);
  vec3 color = d.y >= 0.0 ? mix(u_SkyHorizon, u_SkyTop, sqrt(d.y))
                          : mix(u_SkyHorizon, u_Ground, clamp(-d.y * 6.0, 0.0, 1.0));
  float sun = max(dot(d, -normalize(u_SunDir)), 0.0);
  float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  color += u_SunColor * (s16 * s16 * s16 * 0.6 + s8 * 0.12);
  o_Color = vec4(color, 1.0);
}
