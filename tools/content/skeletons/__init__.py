"""Skeleton model, encodings and the game's programmer-art rigs."""
