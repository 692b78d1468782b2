// Particles and sprites: a unit quad stretched along per-instance right and up axes.
layout(location = 0) in vec2 a_Corner;
layout(location = 2) in vec2 a_Uv;
layout(location = 4) in vec4 a_Centre;
layout(location = 5) in vec4 a_Right;
layout(location = 6) in vec4 a_Up;
layout(location = 7) in vec4 a_Color;

uniform mat4 u_ViewProj;

out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_World;

void main() {
  vec3 world = a_Centre.xyz + a_Right.xyz * a_Corner.x + a_Up.xyz * a_Corner.y;
  v_Uv = a_Uv;
  v_Color = a_Color;
  v_World = world;
  gl_Position = u_ViewProj * vec4(world, 1.0);
}
