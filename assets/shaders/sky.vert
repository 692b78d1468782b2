// A triangle that covers the screen at the far plane, drawn after the opaque scene so only
// uncovered pixels pay for it; the fragment works out its view direction.
uniform mat4 u_InvViewProj;

out vec3 v_Direction;

void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = u_InvViewProj * vec4(p, -1.0, 1.0);
  vec4 farPoint = u_InvViewProj * vec4(p, 1.0, 1.0);
  v_Direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
