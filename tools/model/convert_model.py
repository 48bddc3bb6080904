#!/usr/bin/python3
"""Turns the chunked half-precision segmentation network into one OpenCV dnn can load.

usage: convert_model.py RESOURCES_JSON CHUNK_DIR OUTPUT.onnx
       convert_model.py --check MODEL.onnx
       convert_model.py --upgrade MODEL.onnx

The chunks of /models/medium listed in resources.json are verified (size and SHA-256 of
each, and the total size), joined in order, and converted: 16-bit float initializers and
constants become 32-bit, the Cast nodes between the two precisions are dropped, every Resize
names its factor of 2 instead of a size computed for a 1024-pixel input (so the network runs
at any input size that is a multiple of 64), and only the nodes the mask output `output`
needs are kept. The result is written beside OUTPUT and moved into place only once it has
passed the same check as --check. --upgrade brings a model converted before Resize nodes were
rewritten up to date in place, without fetching it again.
"""

import hashlib
import json
import os
import sys
import tempfile

import numpy as np
import onnx
from onnx import TensorProto, numpy_helper, shape_inference

MODEL_KEY = "/models/medium"
INPUT_NAME = "input"
OUTPUT_NAME = "output"
INPUT_SHAPE = [1, 3, 1024, 1024]
OUTPUT_SHAPE = [1, 1, 1024, 1024]
# No chunked model of this kind is anywhere near this large; bigger means a wrong file.
MAX_MODEL_BYTES = 1 << 30
# The one scale every Resize of the network applies: batch and channels kept, sides doubled.
RESIZE_SCALES_NAME = "resize_scales_2x"


class ConversionError(Exception):
    pass


def read_chunks(resources_path, chunk_dir):
    try:
        with open(resources_path, "r", encoding="utf-8") as f:
            resources = json.load(f)
    except (OSError, ValueError) as e:
        raise ConversionError(f"cannot read {resources_path}: {e}")
    entry = resources.get(MODEL_KEY) if isinstance(resources, dict) else None
    if not isinstance(entry, dict) or not isinstance(entry.get("chunks"), list) or not entry["chunks"]:
        raise ConversionError(f"{resources_path} lists no chunks for {MODEL_KEY}")
    total = entry.get("size")
    if not isinstance(total, int) or not 0 < total <= MAX_MODEL_BYTES:
        raise ConversionError(f"{resources_path} gives no usable size for {MODEL_KEY}")

    parts = []
    expected_offset = 0
    for index, chunk in enumerate(entry["chunks"]):
        digest = chunk.get("hash") if isinstance(chunk, dict) else None
        offsets = chunk.get("offsets") if isinstance(chunk, dict) else None
        # The hash names the chunk's file: it must be a bare hex digest, never a path.
        if not isinstance(digest, str) or len(digest) != 64 or any(c not in "0123456789abcdef" for c in digest):
            raise ConversionError(f"chunk {index} has no valid SHA-256 name")
        if (not isinstance(offsets, list) or len(offsets) != 2 or offsets[0] != expected_offset
                or not isinstance(offsets[1], int) or offsets[1] <= offsets[0]):
            raise ConversionError(f"chunk {index} has offsets {offsets}, expected to start at {expected_offset}")
        path = os.path.join(chunk_dir, digest)
        try:
            with open(path, "rb") as f:
                data = f.read(MAX_MODEL_BYTES + 1)
        except OSError as e:
            raise ConversionError(f"chunk {index} is missing: {e}")
        if len(data) != offsets[1] - offsets[0]:
            raise ConversionError(f"chunk {index} has {len(data)} bytes, expected {offsets[1] - offsets[0]}")
        if hashlib.sha256(data).hexdigest() != digest:
            raise ConversionError(f"chunk {index} does not match its SHA-256 {digest}")
        parts.append(data)
        expected_offset = offsets[1]
    if expected_offset != total:
        raise ConversionError(f"the chunks hold {expected_offset} bytes, expected {total}")
    return b"".join(parts)


def to_float32(tensor):
    converted = numpy_helper.from_array(numpy_helper.to_array(tensor).astype(np.float32), tensor.name)
    tensor.CopyFrom(converted)


def set_float32(value_info):
    tensor_type = value_info.type.tensor_type
    if tensor_type.elem_type == TensorProto.FLOAT16:
        tensor_type.elem_type = TensorProto.FLOAT


def topological_order(nodes, available):
    """The nodes reordered so that each comes after the producers of its inputs."""
    available = set(available)
    ordered, pending = [], list(nodes)
    while pending:
        ready = [n for n in pending if all(not i or i in available for i in n.input)]
        if not ready:
            raise ConversionError("the network has inputs that no node produces")
        ready_ids = {id(n) for n in ready}
        pending = [n for n in pending if id(n) not in ready_ids]
        for n in ready:
            available.update(n.output)
        ordered.extend(ready)
    return ordered


def rewrite_resizes(model):
    """Each Resize doubles height and width, but takes its output size from a constant that the
    export computed for a 1024 input: Resize(x, sizes=Concat(Shape(x)[0:2], [h, w])). Giving the
    factor instead lets the network run at other input sizes. Every rewritten node is checked to
    double its input at 1024; anything else is refused rather than rewritten wrongly."""
    graph = model.graph
    producers = {o: n for n in graph.node for o in n.output}
    constants = {n.output[0]: numpy_helper.to_array(n.attribute[0].t)
                 for n in graph.node if n.op_type == "Constant" and n.attribute}
    shapes = {}
    inferred = shape_inference.infer_shapes(model)
    for value in list(inferred.graph.value_info) + list(inferred.graph.input):
        shapes[value.name] = [d.dim_value for d in value.type.tensor_type.shape.dim]
    rewritten = 0
    for node in graph.node:
        if node.op_type != "Resize" or len(node.input) < 4 or not node.input[3]:
            continue
        sizes = producers.get(node.input[3])
        target = constants.get(sizes.input[1]) if sizes is not None and sizes.op_type == "Concat" and len(sizes.input) == 2 else None
        source = shapes.get(node.input[0])
        if target is None or source is None or len(source) != 4 or [int(v) for v in target] != [2 * source[2], 2 * source[3]]:
            raise ConversionError(f"Resize {node.name} does not double its input; cannot rewrite it")
        node.input[:] = [node.input[0], "", RESIZE_SCALES_NAME]
        rewritten += 1
    if rewritten and not any(t.name == RESIZE_SCALES_NAME for t in graph.initializer):
        graph.initializer.append(numpy_helper.from_array(np.array([1, 1, 2, 2], dtype=np.float32), RESIZE_SCALES_NAME))
    return rewritten


def prune(graph):
    """Only the final mask is used; the side outputs, their branches and whatever no node reads
    any more go."""
    needed = {OUTPUT_NAME}
    pruned = []
    for node in reversed(list(graph.node)):
        if any(o in needed for o in node.output):
            pruned.append(node)
            needed.update(i for i in node.input if i)
    pruned.reverse()
    if not any(OUTPUT_NAME in n.output for n in pruned):
        raise ConversionError(f"the network has no node producing '{OUTPUT_NAME}'")
    del graph.node[:]
    graph.node.extend(pruned)
    keep_outputs = [o for o in graph.output if o.name == OUTPUT_NAME]
    del graph.output[:]
    graph.output.extend(keep_outputs)
    used = {i for n in pruned for i in n.input}
    keep_init = [t for t in graph.initializer if t.name in used]
    del graph.initializer[:]
    graph.initializer.extend(keep_init)
    keep_info = [v for v in graph.value_info if v.name in used]
    del graph.value_info[:]
    graph.value_info.extend(keep_info)


def upgrade(model):
    rewrite_resizes(model)
    prune(model.graph)
    return model


def convert(model):
    graph = model.graph
    for tensor in graph.initializer:
        if tensor.data_type == TensorProto.FLOAT16:
            to_float32(tensor)
    for node in graph.node:
        for attribute in node.attribute:
            if attribute.type == onnx.AttributeProto.TENSOR and attribute.t.data_type == TensorProto.FLOAT16:
                to_float32(attribute.t)

    # Every Cast here only switches between the two float precisions, which are now one. A
    # Cast's output becomes another name for its input, except where the output is a graph
    # output: then the value keeps the graph output's name.
    outputs = {o.name for o in graph.output}
    alias = {}
    for node in graph.node:
        if node.op_type == "Cast":
            source, target = node.input[0], node.output[0]
            if target in outputs:
                alias[source] = target
            else:
                alias[target] = source

    def resolve(name):
        seen = set()
        while name in alias and name not in seen:
            seen.add(name)
            name = alias[name]
        return name

    kept = [n for n in graph.node if n.op_type != "Cast"]
    for node in kept:
        node.input[:] = [resolve(i) if i else i for i in node.input]
        node.output[:] = [resolve(o) for o in node.output]
    kept = topological_order(kept, {i.name for i in graph.input} | {t.name for t in graph.initializer})
    for value in list(graph.input) + list(graph.output) + list(graph.value_info):
        set_float32(value)
    del graph.node[:]
    graph.node.extend(kept)
    prune(graph)
    rewrite_resizes(model)
    prune(graph)
    return model


def shape_of(value):
    return [d.dim_value for d in value.type.tensor_type.shape.dim]


def check(model):
    graph = model.graph
    onnx.checker.check_model(model)
    if [i.name for i in graph.input] != [INPUT_NAME] or shape_of(graph.input[0]) != INPUT_SHAPE:
        raise ConversionError(f"expected one input '{INPUT_NAME}' of shape {INPUT_SHAPE}")
    if [o.name for o in graph.output] != [OUTPUT_NAME] or shape_of(graph.output[0]) != OUTPUT_SHAPE:
        raise ConversionError(f"expected one output '{OUTPUT_NAME}' of shape {OUTPUT_SHAPE}")
    if any(n.op_type == "Cast" for n in graph.node):
        raise ConversionError("Cast nodes are left")
    if any(t.data_type == TensorProto.FLOAT16 for t in graph.initializer):
        raise ConversionError("16-bit float weights are left")
    if any(n.op_type == "Resize" and len(n.input) > 3 and n.input[3] for n in graph.node):
        raise ConversionError("Resize nodes still take sizes computed for one input size")


def write_atomically(model, output_path):
    folder = os.path.dirname(os.path.abspath(output_path))
    os.makedirs(folder, exist_ok=True)
    fd, temporary = tempfile.mkstemp(prefix=".converting-", suffix=".onnx", dir=folder)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(model.SerializeToString())
            f.flush()
            os.fsync(f.fileno())
        os.chmod(temporary, 0o644)
        check(onnx.load(temporary))
        os.replace(temporary, output_path)
    except BaseException:
        try:
            os.unlink(temporary)
        except OSError:
            pass
        raise


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "--check":
            check(onnx.load(argv[2]))
            return 0
        if len(argv) == 3 and argv[1] == "--upgrade":
            model = upgrade(onnx.load(argv[2]))
            check(model)
            write_atomically(model, argv[2])
            return 0
        if len(argv) != 4:
            print(__doc__.strip().splitlines()[2], file=sys.stderr)
            return 2
        data = read_chunks(argv[1], argv[2])
        model = convert(onnx.load_from_string(data))
        check(model)
        write_atomically(model, argv[3])
        return 0
    except ConversionError as e:
        print(f"convert_model: {e}", file=sys.stderr)
        return 1
    except Exception as e:  # a damaged protobuf or a checker failure
        print(f"convert_model: {type(e).__name__}: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
