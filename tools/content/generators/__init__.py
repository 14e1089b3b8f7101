"""The content generators; generate.py runs every gen_*.py module in name order."""
