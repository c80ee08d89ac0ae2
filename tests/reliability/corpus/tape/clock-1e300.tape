vantaflux-tape 2
clock 1e300
end 1
