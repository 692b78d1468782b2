{ "vertex": "billboard.vert", "fragment": "billboard.frag" }
