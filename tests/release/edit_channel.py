"""python edit_channel.py INPUT OUTPUT FREQUENCY: the installed package edits channel 7's
transmit frequency of INPUT and saves OUTPUT."""

import sys

import kavrel

source, target, frequency = sys.argv[1:]
image = kavrel.Image.load(source)
image.channels[7].tx_frequency = int(frequency)
image.save(target)
