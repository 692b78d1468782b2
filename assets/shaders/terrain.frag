// The light texture times the tint plus the addition (see terrain.vert).
in vec2 v_Uv;
in vec3 v_Tint;
in vec3 v_Add;

uniform vec4 _MainColor;
uniform sampler2D u_TerrainLight;

out vec4 o_Color;

void main() {
  o_Color = vec4(texture(u_TerrainLight, v_Uv).rgb * v_Tint + v_Add, _MainColor.a);
}
