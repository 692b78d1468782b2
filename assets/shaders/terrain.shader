{ "vertex": "terrain.vert", "fragment": "terrain.frag" }
