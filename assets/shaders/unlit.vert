// Unlit meshes and trails: texture times colours, with fog.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;

uniform mat4 u_ViewProj;

out vec3 v_World;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;

void main() {
  mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
  vec4 world = model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_Normal = mat3(model) * a_Normal;
  v_Uv = a_Uv;
  v_Color = a_Color;
  gl_Position = u_ViewProj * world;
}
