#!/usr/bin/python3
"""Output quality of the benchmark's tools: SSIM against a reference and output bytes.

The reference of an output is its source decoded in full by PIL (libjpeg, upright by
the EXIF orientation) and reduced to the output's own size with PIL's Lanczos filter.
Every output is opened with PIL too and turned upright, so a tool that loses the
orientation or the picture's shape scores low instead of being skipped. SSIM is the
usual one (Wang et al. 2004: 11 x 11 Gaussian window, sigma 1.5, K1 0.01, K2 0.03) on
the luma (BT.601) of the two pictures.

    bench/quality.py [--csv FILE] [--limit N] SOURCE_DIR LABEL=OUTPUT_DIR...

An output is matched to its source by file name without extension. Prints one line per
label: outputs, mean and lowest SSIM (with the file), mean bytes.
"""
import argparse
import os
import sys

import numpy as np
from PIL import Image, ImageOps

Image.MAX_IMAGE_PIXELS = None


def gaussian(size=11, sigma=1.5):
    x = np.arange(size) - (size - 1) / 2
    g = np.exp(-(x * x) / (2 * sigma * sigma))
    return g / g.sum()


WINDOW = gaussian()


def blur(a):
    """Valid-area separable filtering with the SSIM window."""
    n = len(WINDOW)
    rows = sum(WINDOW[k] * a[k:a.shape[0] - n + 1 + k, :] for k in range(n))
    return sum(WINDOW[k] * rows[:, k:rows.shape[1] - n + 1 + k] for k in range(n))


def luma(image):
    rgb = np.asarray(image.convert("RGB"), dtype=np.float64)
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


def ssim(a, b):
    c1, c2 = (0.01 * 255) ** 2, (0.03 * 255) ** 2
    if min(a.shape) < len(WINDOW):
        return float("nan")
    mu_a, mu_b = blur(a), blur(b)
    aa, bb, ab = blur(a * a) - mu_a ** 2, blur(b * b) - mu_b ** 2, blur(a * b) - mu_a * mu_b
    s = ((2 * mu_a * mu_b + c1) * (2 * ab + c2)) / ((mu_a ** 2 + mu_b ** 2 + c1) * (aa + bb + c2))
    return float(s.mean())


def upright(path):
    image = Image.open(path)
    image.load()
    return ImageOps.exif_transpose(image)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--csv", help="write one line per output: label, file, width, height, bytes, ssim")
    parser.add_argument("--limit", type=int, default=0, help="only the first N sources (by name) that have outputs")
    parser.add_argument("sources")
    parser.add_argument("outputs", nargs="+", metavar="LABEL=DIR")
    args = parser.parse_args()

    sources = {os.path.splitext(f)[0]: os.path.join(args.sources, f)
               for f in sorted(os.listdir(args.sources)) if os.path.isfile(os.path.join(args.sources, f))}
    outputs = []  # (label, {base: path})
    for item in args.outputs:
        label, _, folder = item.partition("=")
        files = {os.path.splitext(f)[0]: os.path.join(folder, f) for f in sorted(os.listdir(folder))
                 if os.path.isfile(os.path.join(folder, f)) and not f.endswith(".mem")}
        outputs.append((label, files))

    results = {label: [] for label, _ in outputs}  # label -> [(base, ssim, bytes, w, h)]
    measured = 0
    for base, source in sources.items():
        wanted = [(label, files[base]) for label, files in outputs if base in files]
        if not wanted:
            continue
        if args.limit and measured >= args.limit:
            break
        measured += 1
        full = upright(source).convert("RGB")
        references = {}
        for label, path in wanted:
            out = upright(path)
            size = out.size
            if size not in references:
                references[size] = luma(full.resize(size, Image.LANCZOS))
            value = ssim(references[size], luma(out))
            results[label].append((base, value, os.path.getsize(path), size[0], size[1]))

    if args.csv:
        with open(args.csv, "w") as csv:
            csv.write("label,file,width,height,bytes,ssim\n")
            for label, rows in results.items():
                for base, value, size, w, h in rows:
                    csv.write(f"{label},{base},{w},{h},{size},{value:.5f}\n")
    for label, rows in results.items():
        if not rows:
            print(f"{label} 0 - - - -")
            continue
        values = [r[1] for r in rows]
        worst = min(rows, key=lambda r: r[1])
        print(f"{label} {len(rows)} {np.mean(values):.4f} {worst[1]:.4f} {worst[0]} "
              f"{np.mean([r[2] for r in rows]):.0f}")


if __name__ == "__main__":
    sys.exit(main())
