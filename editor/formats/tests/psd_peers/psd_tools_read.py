"""What Debian's psd-tools reads of PSD files, as JSON on standard output:
    python3 psd_tools_read.py FILE...
For each file: its layers in tree order (name, kind, visibility, opacity, clipping, parent, id,
bounds, per-frame states), the animation timeline of resource 4000, and the composite that
psd-tools draws of the layers."""
import json
import struct
import sys

from psd_tools import PSDImage
from psd_tools.constants import Tag
from psd_tools.psd.base import BooleanElement, ListElement, NumericElement
from psd_tools.psd.descriptor import DescriptorBlock


def text(key):
    return key.decode('latin-1') if isinstance(key, bytes) else str(key)


def plain(value):
    """Descriptor values as JSON: keys as texts, numbers and flags as they are."""
    if isinstance(value, dict) or hasattr(value, 'items'):
        return {text(k): plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple, ListElement)):
        return [plain(v) for v in value]
    if isinstance(value, BooleanElement):
        return bool(value.value)
    if isinstance(value, NumericElement):
        return value.value
    return text(value)


def timeline(psd):
    resource = psd.image_resources.get(4000)
    if resource is None or not resource.data.startswith(b'maniIRFR'):
        return None
    data = resource.data
    end = 12 + struct.unpack('>I', data[8:12])[0]
    at = 12
    while at + 12 <= end:
        key = data[at + 4:at + 8]
        length = struct.unpack('>I', data[at + 8:at + 12])[0]
        body = data[at + 12:at + 12 + length]
        at += 12 + length + (-length % 4)
        if key == b'AnDs':
            descriptor = plain(DescriptorBlock.frombytes(body))
            return {
                'frames': [[f['FrID'], f.get('FrDl')] for f in descriptor['FrIn']],
                'order': descriptor['FSts'][0]['FsFr'],
                'active': descriptor['FSts'][0]['AFrm'],
            }
    return None


def states(layer):
    blocks = layer.tagged_blocks
    settings = blocks.get_data(Tag.METADATA_SETTING) if blocks else None
    for item in settings or []:
        if item.key == b'mlst':
            return [[s['FrLs'], s.get('enab')] for s in plain(item.data)['LaSt']]
    return None


def describe(path):
    psd = PSDImage.open(path)
    layers = []
    for layer in psd.descendants():
        parent = layer.parent
        layers.append({
            'name': layer.name,
            'kind': layer.kind,
            'visible': layer.visible,
            'opacity': layer.opacity,
            'clipping': layer.clipping_layer,
            'parent': parent.name if parent is not None and parent is not psd else '',
            'id': layer.layer_id,
            'bbox': list(layer.bbox),
            'states': states(layer),
        })
    image = psd.composite()
    composite = [list(image.getpixel((x, y))) for y in range(psd.height) for x in range(psd.width)]
    return {'size': list(psd.size), 'layers': layers, 'timeline': timeline(psd), 'composite': composite}


print(json.dumps({path: describe(path) for path in sys.argv[1:]}))
