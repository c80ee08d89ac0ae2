vantaflux-tape 1
clock 1e300
end 1
