#!/usr/bin/env python3
"""The layer check on small trees: a clean tree passes, and each planted
fault (an upward include at the top level and inside ui/, datasources/ and
player/, a function built above its declaration in svg/, a stale allowance)
fails with its own line."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'layer-check')

LAYERS = """\
### `./`
| `core/` | |
| `svg/` | |
| `player/` | |
| `ui/` | |
| `datasources/` | |

### `svg/`
| `model/` | |
| `render/` | |

### `player/`
| `document/` | |
| `./` | |
| `navigation/` | |

### `ui/`
| `core/` | |
| `tags/` | |

### `datasources/`
| `frame/` | |
| `settings/` | |
"""

CLEAN = {
    'core/node.h': 'struct Node { int id; };\n',
    'svg/model/element.h': '#include "core/node.h"\nstruct Element {\n    void draw();\n};\nint elementCount();\n',
    'svg/model/element.cpp': '#include "element.h"\nint elementCount() { return 0; }\n',
    'svg/render/walk.h': '#include "../model/element.h"\nvoid walk(Element *e);\n',
    'svg/render/walk.cpp': '#include "walk.h"\nnamespace {\nint depth() { return 1; }\n}\nvoid walk(Element *e)\n{\n    e->draw();\n}\n',
    'player/document/tag.h': '#include <core/node.h>\nstruct Tag {};\n',
    'player/player.h': '#include "player/document/tag.h"\nstruct Player {};\n',
    'player/navigation/history.cpp': '#include "../player.h"\n#include <vector>\n',
    'ui/core/widget.h': '#include "svg/render/walk.h"\nstruct Widget {};\n',
    'ui/tags/view.cpp': '#include "ui/core/widget.h"\n#include "player/player.h"\n',
    'datasources/frame/source.h': '#include "core/node.h"\n',
    'datasources/settings/settings.cpp': '#include "../frame/source.h"\n#include "ui/tags/../core/widget.h"\n',
}


def run(files, allowances=None):
    with tempfile.TemporaryDirectory() as root:
        tree = dict(CLEAN, **files)
        tree['layers.md'] = LAYERS
        for library, text in (allowances or {}).items():
            tree[library + '/include-allowances.txt'] = text
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, '--root', root], capture_output=True, text=True)
        return done.returncode, done.stderr


class LayerCheck(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(run({}), (0, ''))

    def test_planted_faults_fail(self):
        cases = [
            ('top level', {'core/bad.cpp': '#include "player/player.h"\n'},
             'core/bad.cpp: includes "player/player.h" (`player/`), above `core/`'),
            ('ui/', {'ui/core/bad.cpp': '#include "../tags/view.h"\n', 'ui/tags/view.h': ''},
             'ui/core/bad.cpp: includes "../tags/view.h" (`ui/tags/`), above `ui/core/`'),
            ('datasources/', {'datasources/frame/bad.h': '#include <datasources/settings/settings.h>\n',
                              'datasources/settings/settings.h': ''},
             'datasources/frame/bad.h: includes "datasources/settings/settings.h" (`datasources/settings/`), '
             'above `datasources/frame/`'),
            ('player/', {'player/document/bad.cpp': '#include "player/player.h"\n'},
             'player/document/bad.cpp: includes "player/player.h" (`player/./`), above `player/document/`'),
            ('svg/ member', {'svg/render/draw.cpp': '#include "../model/element.h"\nvoid Element::draw()\n{\n}\n'},
             'svg/render/draw.cpp: defines Element::draw, declared in svg/model/element.h below it, which is no seam'),
            ('svg/ function', {'svg/render/count.cpp': '#include "walk.h"\nint elementCount()\n{\n    return 1;\n}\n'},
             'svg/render/count.cpp: defines elementCount, declared in svg/model/element.h below it, '
             'which is no seam'),
            ('unplaced file', {'ui/extra/loose.h': ''}, 'ui/extra/loose.h: in no part of `ui/` in layers.md'),
        ]
        for name, files, line in cases:
            with self.subTest(name):
                code, errors = run(files)
                self.assertEqual(code, 1)
                self.assertIn('  ' + line + '\n', errors)

    def test_allowances_tolerate_and_only_shrink(self):
        planted = {'svg/render/draw.cpp': '#include "../model/element.h"\nvoid Element::draw() {}\n',
                   'core/bad.cpp': '#include "player/player.h"\n'}
        allowed = {'svg': 'seam model/element.h  # the walk draws elements\n', 'core': 'bad.cpp player/player.h\n'}
        self.assertEqual(run(planted, allowed), (0, ''))
        code, errors = run({}, allowed)
        self.assertEqual(code, 1)
        self.assertIn('core/include-allowances.txt: "bad.cpp player/player.h" matches no upward include', errors)
        self.assertIn('svg/include-allowances.txt: "seam model/element.h" matches no definition above it', errors)


if __name__ == '__main__':
    unittest.main()
