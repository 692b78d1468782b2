// The texture times the vertex's tint plus what the vertex adds (see lit.vert).
in vec2 v_Uv;
in vec4 v_Tint;
in vec3 v_Add;

uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
  vec4 texel = texture(_MainTex, v_Uv);
  o_Color = vec4(texel.rgb * v_Tint.rgb + v_Add, texel.a * v_Tint.a);
}
