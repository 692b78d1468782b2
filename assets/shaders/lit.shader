{ "vertex": "lit.vert", "fragment": "lit.frag" }
