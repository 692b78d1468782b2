{ "vertex": "unlit.vert", "fragment": "unlit.frag" }
