"""The picture families of the art tool; make_art.py imports every module here."""
