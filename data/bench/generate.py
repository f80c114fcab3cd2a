#!/usr/bin/env python3
"""Makes strongly heterogeneous container-loading instances in the format of the BR files beside it
(one row per box type; see README.md), drawn the way the public classes are:
one 587 x 233 x 220 container, box sides uniform in [30,120] x [25,100] x [20,80],
the three orientation patterns of the public classes in their shares, and copies that
share out about 99.5 % of the container's volume among the types.

    generate.py TYPES INSTANCES SEED > FILE
"""
import random
import sys

CONTAINER = (587, 233, 220)
PATTERNS = [((1, 1, 1, 1, 1, 1), 0.46), ((1, 1, 0, 0, 1, 1), 0.35), ((1, 1, 0, 0, 0, 0), 0.19)]


def instance(rng, types):
    boxes = [(rng.randint(30, 120), rng.randint(25, 100), rng.randint(20, 80)) for _ in range(types)]
    weights = [rng.random() + 0.05 for _ in range(types)]
    target = 0.995 * CONTAINER[0] * CONTAINER[1] * CONTAINER[2]
    rows = []
    for (x, y, z), w in zip(boxes, weights):
        copies = max(1, round(target * w / sum(weights) / (x * y * z)))
        flags = rng.choices([p for p, _ in PATTERNS], [s for _, s in PATTERNS])[0]
        rows.append((x, y, z, flags, copies))
    return rows


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    types, count, seed = (int(a) for a in sys.argv[1:])
    rng = random.Random(seed)
    name = f"GH{types}"
    print("# class,instance,container_x,container_y,container_z,box_type,x,y,z,"
          "rot_xyz,rot_yxz,rot_zyx,rot_yzx,rot_xzy,rot_zxy,copies")
    for i in range(1, count + 1):
        for t, (x, y, z, flags, copies) in enumerate(instance(rng, types), 1):
            print(",".join(map(str, (name, i, *CONTAINER, t, x, y, z, *flags, copies))))


if __name__ == "__main__":
    main()
